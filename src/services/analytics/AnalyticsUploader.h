#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "services/analytics/AnalyticsOutbox.h"
#include "services/remoteconfig/UrlFetcher.h"

namespace services {

struct AnalyticsUploadOptions {
  std::string Url;  // http or https; empty: events stay in the outbox.
  int BatchSize = 50;
  // How long events may wait before they go without a flush asking for it.
  std::chrono::milliseconds SendInterval{15000};
  std::chrono::milliseconds RetryFirst{1000};
  std::chrono::milliseconds RetryCap{300000};
  UrlFetchLimits Limits{10000, 4096};
};

// The body of one upload: {"dropped": N, "events": [{"id", "time", "session", "seq",
// "service", "name", "params"}, ...]}, events in the order they were written.
std::string FormatUploadBatch(const std::vector<OutboxEvent>& events, std::int64_t dropped);

// Sends the outbox to the collector on a thread of its own: the oldest batch first, one at a
// time, removing it only when the collector has answered 2xx; after a failure it waits
// RetryFirst, doubling to RetryCap, before the next attempt. The game thread only wakes it.
class AnalyticsUploader {
 public:
  AnalyticsUploader(std::filesystem::path outboxFile, std::int64_t maxEvents,
                    AnalyticsUploadOptions options);
  ~AnalyticsUploader();
  AnalyticsUploader(const AnalyticsUploader&) = delete;
  AnalyticsUploader& operator=(const AnalyticsUploader&) = delete;

  // New events were written; they go at the next interval.
  void Notify();
  // Sends what is waiting now, unless a failure's backoff is still running.
  void SendNow();

  const AnalyticsUploadOptions& Options() const { return _options; }
  // Batches the collector has acknowledged in this run.
  int Delivered() const { return _delivered; }
  // The wait before the next attempt after failures; zero while delivery works.
  std::chrono::milliseconds Backoff();

 private:
  void Run();
  // One attempt; true when the outbox has nothing more to send right now.
  bool SendBatch(AnalyticsOutbox& outbox);
  void Failed(const std::string& why);
  void WaitForWork(std::chrono::steady_clock::time_point until);

  std::filesystem::path _file;
  std::int64_t _maxEvents;
  AnalyticsUploadOptions _options;
  std::mutex _mutex;
  std::condition_variable _wake;
  bool _pending = false;
  bool _urgent = false;
  int _sinceCheckpoint = 0;
  std::chrono::milliseconds _backoff{0};
  std::chrono::steady_clock::time_point _retryAt{};
  bool _failing = false;
  std::atomic<bool> _stop{false};
  std::atomic<int> _delivered{0};
  std::thread _thread;
};

}  // namespace services
