#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

namespace testsupport {

// An analytics collector on 127.0.0.1: takes POSTed batches ({"dropped": N, "events": [...]}),
// keeps every event in the order it arrived and answers 200. It can be taken down (the port
// then refuses connections) and brought back on the same port, or told to answer an error.
class LoopbackCollector {
 public:
  LoopbackCollector();
  ~LoopbackCollector();
  LoopbackCollector(const LoopbackCollector&) = delete;
  LoopbackCollector& operator=(const LoopbackCollector&) = delete;

  std::string Url() const { return "http://127.0.0.1:" + std::to_string(_port) + "/events"; }
  int Port() const { return _port; }

  void Stop();
  void Start();
  // Answers every batch with `status` (and keeps nothing) until set back to 200.
  void SetStatus(int status) { _status = status; }

  // Every event received, duplicates included, in arrival order.
  std::vector<nlohmann::ordered_json> Events() const;
  std::int64_t Dropped() const;
  int Batches() const { return _batches; }
  int Attempts() const { return _attempts; }
  // Waits until at least `count` events have arrived; false on timeout.
  bool WaitForEvents(std::size_t count, std::chrono::milliseconds timeout) const;

 private:
  void Serve();
  void Answer(int client);

  int _port = 0;
  int _listener = -1;
  std::atomic<int> _status{200};
  std::atomic<bool> _stop{false};
  std::atomic<int> _batches{0};
  std::atomic<int> _attempts{0};
  mutable std::mutex _mutex;
  mutable std::condition_variable _arrived;
  std::vector<nlohmann::ordered_json> _events;
  std::int64_t _dropped = 0;
  std::thread _thread;
};

}  // namespace testsupport
