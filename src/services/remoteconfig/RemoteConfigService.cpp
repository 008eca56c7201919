/*
 * Fetches a JSON object of settings on a worker thread and serves typed values from it. FetchAsync
 * builds a Job that is either finished at once or handed to the worker; Poll, run by the runtime's
 * hook, collects the finished job, records the outcome and answers the waiting continuations.
 * Values move through stores: Adopt fills _fetched, ActivateAsync copies that to _activated, and
 * Find looks there before turning to _defaults. The Job is the only state the two threads share.
 */
#include "services/remoteconfig/RemoteConfigService.h"

#include <atomic>
#include <ctime>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace services {

using Clock = RemoteConfigInfo::Clock;
using nlohmann::json;

// One fetch. Answers found without the network (no URL, throttled, still cached) are done at
// once; the rest are filled in by the worker and read by the main thread once Done is set.
// The exception check takes json's noexcept default constructor for one that throws.
struct RemoteConfigService::Job {
  enum class Shortcut { None, NoUrl, Throttled, Cached };
  std::string Url;
  Shortcut Early = Shortcut::None;
  // The worker's copies, so it reads the body without touching the service.
  RemoteConfigValues Defaults;
  RemoteConfigRanges Ranges;
  // Set by the destructor and passed to FetchUrl as the request to stop.
  std::atomic<bool> Cancel{false};
  // The worker stores it with release and Poll loads it with acquire, so seeing true means Fetch
  // and Body are complete.
  std::atomic<bool> Done{false};
  UrlFetchResult Fetch;
  RemoteConfigBody Body;
};

namespace {

// The library's message opens with a tag such as "[json.exception.parse_error.101] "; cutting
// after the first "] " leaves the description.
std::string ParseProblem(const json::exception& e) {
  std::string_view text = e.what();
  auto start = text.find("] ");
  return std::string(start == std::string_view::npos ? text : text.substr(start + 2));
}

std::string Expectation(const RemoteConfigValue& def) {
  if (std::holds_alternative<std::int64_t>(def)) return "an integer";
  if (std::holds_alternative<bool>(def)) return "a boolean";
  return "a string";
}

std::string Shown(const RemoteConfigValue& value) {
  if (const auto* i = std::get_if<std::int64_t>(&value)) return std::to_string(*i);
  if (const auto* b = std::get_if<bool>(&value)) return *b ? "true" : "false";
  // Going through json puts the text in quotes and escapes control characters, which keeps the log
  // line whole.
  return json(std::get<std::string>(value)).dump();
}

// No conversion is tried: for an integer key both 5.0 and "5" are refused.
bool HasTypeOf(const json& value, const RemoteConfigValue& def) {
  if (std::holds_alternative<std::int64_t>(def)) return value.is_number_integer();
  if (std::holds_alternative<bool>(def)) return value.is_boolean();
  return value.is_string();
}

// Why `value` cannot stand for a key with default `def` and `range`, or empty when it can.
std::string Refusal(const json& value, const RemoteConfigValue& def,
                    const RemoteConfigRange& range) {
  if (!HasTypeOf(value, def)) return "should be " + Expectation(def) + ", got " + value.type_name();
  if (!std::holds_alternative<std::int64_t>(def)) return {};
  // Non-negative numbers parse as unsigned, some of them past INT64_MAX.
  auto within = [&range](auto v) {
    // These compare by value across signedness; a plain >= would turn a Min of -1000000 into a
    // huge unsigned number.
    return std::cmp_greater_equal(v, range.Min) && std::cmp_less_equal(v, range.Max);
  };
  const bool inRange = value.is_number_unsigned() ? within(value.get<std::uint64_t>())
                                                  : within(value.get<std::int64_t>());
  if (inRange) return {};
  return "is " + value.dump() + ", outside " + std::to_string(range.Min) + " to " +
         std::to_string(range.Max);
}

// Call only after Refusal has returned empty, so that the type matches and an integer is in range.
RemoteConfigValue Converted(const json& value, const RemoteConfigValue& def) {
  if (std::holds_alternative<std::int64_t>(def)) return value.get<std::int64_t>();
  if (std::holds_alternative<bool>(def)) return value.get<bool>();
  return value.get<std::string>();
}

}  // namespace

// Text that is not a JSON object sets Error and yields no values, while a single bad value goes to
// Refused and leaves the others usable. It works on its arguments alone, so the worker can run it
// without a lock.
RemoteConfigBody ReadRemoteConfigBody(std::string_view text, const RemoteConfigValues& defaults,
                                      const RemoteConfigRanges& ranges) {
  RemoteConfigBody out;
  json body;
  try {
    body = json::parse(text);
  } catch (const json::exception& e) {
    out.Error = "malformed JSON: " + ParseProblem(e);
    return out;
  }
  if (!body.is_object()) {
    out.Error = std::string("expected a JSON object, got ") + body.type_name();
    return out;
  }
  static const RemoteConfigRange kAnyInt32;
  for (const auto& [key, value] : body.items()) {
    auto def = defaults.find(key);
    // A key with no registered default is skipped without a message, so the server may hold
    // settings this program does not know.
    if (def == defaults.end()) continue;
    auto range = ranges.find(key);
    std::string refusal =
        Refusal(value, def->second, range == ranges.end() ? kAnyInt32 : range->second);
    if (refusal.empty())
      out.Values.emplace(key, Converted(value, def->second));
    else
      out.Refused.push_back("\"" + key + "\" " + refusal + "; it keeps its default " +
                            Shown(def->second));
  }
  return out;
}

RemoteConfigService::RemoteConfigService(RemoteConfigServiceOptions options)
    : _options(std::move(options)) {}

// The order matters: ask the worker to stop, wait for it, then take off the hook that captures
// `this`. Continuations still waiting are dropped uncalled.
RemoteConfigService::~RemoteConfigService() {
  if (_job) _job->Cancel = true;
  if (_worker.joinable()) _worker.join();
  // The stored pointer is used only if that runtime is still the current one, as it may be gone by
  // now.
  if (_runtime && engine::Runtime::Current() == _runtime) _runtime->RemoveHook(_hook);
}

void RemoteConfigService::AttachTo(engine::Runtime& runtime) {
  if (_runtime && engine::Runtime::Current() == _runtime) _runtime->RemoveHook(_hook);
  _runtime = &runtime;
  _hook = runtime.AddHook(engine::Runtime::Phase::PollInput, [this] { Poll(); });
}

void RemoteConfigService::SetDefaultsAsync(RemoteConfigValues defaults, RemoteConfigRanges ranges,
                                           Continuation done) {
  // A fetch already in flight keeps the copies in its job and is checked against the older
  // defaults.
  _defaults = std::move(defaults);
  _ranges = std::move(ranges);
  if (done) done({});
}

void RemoteConfigService::FetchAsync(std::chrono::seconds cacheExpiry, Continuation done) {
  // Queued before the test for a running job, so a call made during a fetch is answered too; its
  // own cacheExpiry then plays no part.
  _waiting.push_back(std::move(done));
  if (_job) return;  // Answered together with the fetch in flight.
  auto job = std::make_shared<Job>();
  job->Url = _options.Url;
  job->Defaults = _defaults;
  job->Ranges = _ranges;
  Clock::time_point now = Clock::now();
  // The throttle is tested before the cache, so while the wait lasts even a recent result is
  // reported as throttled.
  if (job->Url.empty())
    job->Early = Job::Shortcut::NoUrl;
  else if (now < _info.ThrottledEndTime)
    job->Early = Job::Shortcut::Throttled;
  else if (cacheExpiry.count() > 0 && _info.FetchTime != Clock::time_point{} &&
           now - _info.FetchTime < cacheExpiry)
    job->Early = Job::Shortcut::Cached;
  _info.LastFetchStatus = FetchStatus::Pending;
  // A shortcut still waits for the next Poll, so its continuation does not run inside this call.
  if (job->Early != Job::Shortcut::None)
    job->Done = true;
  else
    StartJob(job);
  _job = std::move(job);
}

void RemoteConfigService::StartJob(const std::shared_ptr<Job>& job) {
  // Assigning over a joinable std::thread terminates the program, so the earlier one is joined
  // first.
  if (_worker.joinable()) _worker.join();
  PrepareUrlFetching();
  // The lambda shares ownership of the job and copies the limits, so the worker uses nothing of
  // the service.
  _worker = std::thread([job, limits = _options.Limits] {
    job->Fetch = FetchUrl(job->Url, limits, job->Cancel);
    if (job->Fetch.Result == UrlFetchResult::Outcome::Ok)
      job->Body = ReadRemoteConfigBody(job->Fetch.Body, job->Defaults, job->Ranges);
    job->Done.store(true, std::memory_order_release);
  });
}

void RemoteConfigService::Poll() {
  if (!_job || !_job->Done.load(std::memory_order_acquire)) return;
  if (_worker.joinable()) _worker.join();
  // Emptying _job before the callbacks lets a continuation start a new fetch.
  std::shared_ptr<Job> job = std::move(_job);
  Complete(*job);
  RemoteConfigTask task;
  task.IsCanceled = job->Fetch.Result == UrlFetchResult::Outcome::Canceled;
  // A cancelled fetch also has the status Failure, but counts as cancelled and not as faulted.
  task.IsFaulted = !task.IsCanceled && _info.LastFetchStatus == FetchStatus::Failure;
  // The list is moved out because a continuation that calls FetchAsync adds to _waiting during the
  // loop.
  std::vector<Continuation> waiting = std::move(_waiting);
  _waiting.clear();
  for (auto& done : waiting)
    if (done) done(task);
}

// Runs after the worker has been joined and leaves the status at Success or Failure, never
// Pending.
void RemoteConfigService::Complete(Job& job) {
  const std::string& url = job.Url;
  switch (job.Early) {
    case Job::Shortcut::NoUrl:
      engine::Log::Warning("Remote config: no URL configured");
      return Fail(FetchFailure::Error, {});
    case Job::Shortcut::Throttled:
      return Fail(FetchFailure::Throttled, "Remote config: not asking " + url + " before " +
                                               FormatRemoteConfigTime(_info.ThrottledEndTime));
    case Job::Shortcut::Cached:
      // FetchTime and _fetchedNew stay as they are, so the cache's age still counts from the last
      // real fetch.
      _info.LastFetchStatus = FetchStatus::Success;
      return;
    case Job::Shortcut::None:
      break;
  }
  const UrlFetchResult& fetch = job.Fetch;
  if (fetch.Result == UrlFetchResult::Outcome::Canceled) return Fail(FetchFailure::Unknown, {});
  if (fetch.Result == UrlFetchResult::Outcome::Throttled) {
    long wait =
        fetch.RetryAfterSeconds > 0 ? fetch.RetryAfterSeconds : _options.DefaultThrottleSeconds;
    // A wait of 120 set at 10:00:00 keeps FetchAsync off the network until 10:02:00.
    _info.ThrottledEndTime = Clock::now() + std::chrono::seconds(wait);
    return Fail(FetchFailure::Throttled, "Remote config: fetch from " + url + " throttled until " +
                                             FormatRemoteConfigTime(_info.ThrottledEndTime));
  }
  // Adopt runs only when a body arrived; empty text from it means the values were taken.
  std::string problem = fetch.Result == UrlFetchResult::Outcome::Failed ? fetch.Error : Adopt(job);
  if (!problem.empty())
    return Fail(FetchFailure::Error, "Remote config: fetch from " + url + " failed: " + problem);
  _info.LastFetchStatus = FetchStatus::Success;
  _info.FetchTime = Clock::now();
  _fetchedNew = true;
}

// An empty `why` records the failure without logging, as for a cancelled fetch or a missing URL,
// which has its own warning.
void RemoteConfigService::Fail(FetchFailure reason, const std::string& why) {
  if (!why.empty()) engine::Log::Warning(why);
  _info.LastFetchStatus = FetchStatus::Failure;
  _info.LastFetchFailureReason = reason;
}

std::string RemoteConfigService::Adopt(Job& job) {
  if (!job.Body.Error.empty()) return job.Body.Error;
  for (const std::string& refused : job.Body.Refused)
    engine::Log::Warning("Remote config: " + job.Url + ": " + refused);
  // Replaces the whole set, so after activation a key missing from the new body returns to its
  // default and does not keep an older served value.
  _fetched = std::move(job.Body.Values);
  return {};
}

void RemoteConfigService::ActivateAsync(Continuation done) {
  // Without a new fetch since the last activation, the active values stay as they are.
  if (_fetchedNew) _activated = _fetched;
  _fetchedNew = false;
  if (done) done({});
}

// The pointer leads into one of the maps and holds only until that map is replaced, so the getters
// copy the value out at once.
const RemoteConfigValue* RemoteConfigService::Find(std::string_view key) const {
  if (auto it = _activated.find(key); it != _activated.end()) return &it->second;
  if (auto it = _defaults.find(key); it != _defaults.end()) return &it->second;
  return nullptr;
}

std::int64_t RemoteConfigService::GetInt64(std::string_view key) const {
  const RemoteConfigValue* v = Find(key);
  const auto* i = v ? std::get_if<std::int64_t>(v) : nullptr;
  return i ? *i : 0;
}

bool RemoteConfigService::GetBool(std::string_view key) const {
  const RemoteConfigValue* v = Find(key);
  const auto* b = v ? std::get_if<bool>(v) : nullptr;
  return b && *b;
}

std::string RemoteConfigService::GetString(std::string_view key) const {
  const RemoteConfigValue* v = Find(key);
  const auto* s = v ? std::get_if<std::string>(v) : nullptr;
  return s ? *s : std::string();
}

std::string FormatRemoteConfigTime(Clock::time_point when) {
  std::time_t t = Clock::to_time_t(when);
  std::tm parts{};
  gmtime_r(&t, &parts);
  // With a four-digit year the text takes 23 characters, as in "1970-01-01 00:00:00 UTC" for the
  // epoch.
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &parts);
  return text;
}

}  // namespace services
