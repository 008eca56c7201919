#pragma once

#include <memory>
#include <string>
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

// The remote configuration of the game: one JSON object of key to value, fetched from a URL
// on a worker thread and handed to the main thread by Poll. Only keys with a registered
// default are taken, and only with their default's type; anything else fails the whole fetch
// with one log line, and the active values stay as they were.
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

  void SetDefaultsAsync(RemoteConfigValues defaults, Continuation done) override;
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
  // Checks the fetched object against the defaults; empty when it is good.
  std::string Adopt(Job& job);
  const RemoteConfigValue* Find(std::string_view key) const;

  RemoteConfigServiceOptions _options;
  RemoteConfigValues _defaults;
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
