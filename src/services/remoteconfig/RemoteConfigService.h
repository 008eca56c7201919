#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "services/remoteconfig/IRemoteConfigService.h"
#include "services/remoteconfig/UrlFetcher.h"

namespace engine {
class Runtime;
}

namespace services {

struct RemoteConfigServiceOptions {
  // http, https or file; empty: every fetch fails without asking anyone.
  std::string Url;
  UrlFetchLimits Limits;
  // How long the server's throttling lasts when it names no time.
  int DefaultThrottleSeconds = 60;
};

// What a fetched body holds for the registered keys.
struct RemoteConfigBody {
  // The values taken: known keys with their default's type, integers within their key's range.
  RemoteConfigValues Values;
  // One line per value refused, naming the key, what was found and the default kept.
  std::vector<std::string> Refused;
  // Set when the body is no JSON object at all; nothing is taken then.
  std::string Error;
};

// Reads a body (one JSON object of key to value) against the registered defaults and ranges.
// Keys without a default are ignored; each other key stands or falls alone.
RemoteConfigBody ReadRemoteConfigBody(std::string_view body, const RemoteConfigValues& defaults,
                                      const RemoteConfigRanges& ranges);

// The remote configuration of the game: one JSON object of key to value, fetched from a URL
// and read (ReadRemoteConfigBody) on a worker thread, and handed to the main thread by Poll.
// A body that is no JSON object fails the fetch with one log line and the active values stay
// as they were; a refused value is logged and only its key keeps its default.
class RemoteConfigService final : public IRemoteConfigService {
 public:
  explicit RemoteConfigService(RemoteConfigServiceOptions options);
  ~RemoteConfigService() override;
  RemoteConfigService(const RemoteConfigService&) = delete;
  RemoteConfigService& operator=(const RemoteConfigService&) = delete;

  // Polls from the frame loop of `runtime` (before Start and Update) until destroyed.
  void AttachTo(engine::Runtime& runtime);
  // Completes a finished fetch. Main thread only.
  void Poll();
  bool IsFetching() const { return _job != nullptr; }
  const RemoteConfigServiceOptions& Options() const { return _options; }

  void SetDefaultsAsync(RemoteConfigValues defaults, RemoteConfigRanges ranges,
                        Continuation done) override;
  void FetchAsync(std::chrono::seconds cacheExpiry, Continuation done) override;
  void ActivateAsync(Continuation done) override;
  std::int64_t GetInt64(std::string_view key) const override;
  bool GetBool(std::string_view key) const override;
  std::string GetString(std::string_view key) const override;
  const RemoteConfigInfo& Info() const override { return _info; }

 private:
  struct Job;

  void StartJob(const std::shared_ptr<Job>& job);
  void Complete(Job& job);
  void Fail(FetchFailure reason, const std::string& why);
  // Takes the values the worker read; empty when the body was good enough to take them.
  std::string Adopt(Job& job);
  const RemoteConfigValue* Find(std::string_view key) const;

  RemoteConfigServiceOptions _options;
  RemoteConfigValues _defaults;
  RemoteConfigRanges _ranges;
  RemoteConfigValues _fetched;
  RemoteConfigValues _activated;
  bool _fetchedNew = false;
  RemoteConfigInfo _info;
  std::shared_ptr<Job> _job;
  std::thread _worker;
  std::vector<Continuation> _waiting;
  engine::Runtime* _runtime = nullptr;
  int _hook = 0;
};

// A moment as the remote-configuration log lines show it: "2024-05-01 12:30:00 UTC".
std::string FormatRemoteConfigTime(RemoteConfigInfo::Clock::time_point when);

}  // namespace services
