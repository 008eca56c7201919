/*
 * Runs the worker thread that empties the outbox to the collector. The game thread only sets flags
 * under the mutex and signals; the worker sleeps until a flag, the send interval or the retry time
 * calls for work, then posts batches until the outbox is drained or an attempt fails. Rows are
 * removed only after a successful post, so a failure or shutdown leaves them for later.
 */
#include "services/analytics/AnalyticsUploader.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace services {
namespace {

using Clock = std::chrono::steady_clock;
// Means that no send is scheduled; the clock never reaches it.
constexpr Clock::time_point kIdle = Clock::time_point::max();
// Without uploads the log still has to be folded into the file now and then.
constexpr int kCheckpointEvery = 256;

// Parsing without exceptions gives a discarded value for bad text, which is no object, so such an
// event goes out with empty params.
nlohmann::ordered_json ParametersOf(const OutboxEvent& e) {
  auto parsed = nlohmann::ordered_json::parse(e.Parameters, nullptr, false);
  return parsed.is_object() ? parsed : nlohmann::ordered_json::object();
}

}  // namespace

std::string FormatUploadBatch(const std::vector<OutboxEvent>& events, std::int64_t dropped) {
  nlohmann::ordered_json body;
  body["dropped"] = dropped;
  auto& list = body["events"] = nlohmann::ordered_json::array();
  for (const OutboxEvent& e : events)
    list.push_back({{"id", e.Id},
                    {"time", e.TimeMs},
                    {"session", e.Session},
                    {"seq", e.Sequence},
                    {"service", e.Service},
                    {"name", e.Name},
                    {"params", ParametersOf(e)}});
  return body.dump();
}

AnalyticsUploader::AnalyticsUploader(std::filesystem::path outboxFile, std::int64_t maxEvents,
                                     AnalyticsUploadOptions options)
    : _file(std::move(outboxFile)), _maxEvents(maxEvents), _options(std::move(options)) {
  // A batch size of 0 would read no rows, so no event would ever leave.
  _options.BatchSize = std::max(_options.BatchSize, 1);
  // Started last, when every member the thread uses is ready.
  _thread = std::thread([this] { Run(); });
}

AnalyticsUploader::~AnalyticsUploader() {
  {
    std::lock_guard lock(_mutex);
    // Set under the mutex although atomic, so the worker cannot miss the wake between testing its
    // condition and going to sleep. It also cancels a post in progress.
    _stop = true;
  }
  _wake.notify_all();
  _thread.join();
}

void AnalyticsUploader::Notify() {
  {
    std::lock_guard lock(_mutex);
    _pending = true;
    ++_sinceCheckpoint;
  }
  _wake.notify_all();
}

void AnalyticsUploader::SendNow() {
  {
    std::lock_guard lock(_mutex);
    _pending = true;
    _urgent = true;
  }
  _wake.notify_all();
}

std::chrono::milliseconds AnalyticsUploader::Backoff() {
  std::lock_guard lock(_mutex);
  return _backoff;
}

void AnalyticsUploader::WaitForWork(Clock::time_point until) {
  std::unique_lock lock(_mutex);
  _wake.wait_until(lock, until, [&] {
    if (_stop) return true;
    if (_sinceCheckpoint >= kCheckpointEvery) return true;
    // A flush during the backoff does not wake the worker; _urgent stays set until the retry time.
    if (Clock::now() < _retryAt) return false;
    // New events wake only an idle worker, which then schedules a send. Once one is scheduled,
    // they wait for it.
    return _urgent || (_pending && until == kIdle);
  });
}

void AnalyticsUploader::Run() {
  std::unique_ptr<AnalyticsOutbox> outbox = AnalyticsOutbox::Open(_file, _maxEvents);
  if (!outbox) return;
  // Whatever an earlier run left goes at once.
  Clock::time_point due = Clock::now();
  while (!_stop) {
    WaitForWork(due);
    if (_stop) break;
    bool attempt = false;
    {
      std::lock_guard lock(_mutex);
      if (_sinceCheckpoint >= kCheckpointEvery) {
        _sinceCheckpoint = 0;
        outbox->Checkpoint();
      }
      const Clock::time_point now = Clock::now();
      if (now >= _retryAt && (_urgent || now >= due)) {
        attempt = true;
        _urgent = false;
        _pending = false;
      } else if (_pending && due == kIdle) {
        // The first event after idling starts the interval, and those that follow share its send.
        due = now + _options.SendInterval;
      }
    }
    if (!attempt || _options.Url.empty()) {
      if (attempt) due = kIdle;
      continue;
    }
    // False without a failure means a full batch went out and more may wait: 120 events in batches
    // of 50 go as 50, 50 and 20, and the short one ends the loop.
    while (!_stop && SendBatch(*outbox) == false) {
      if (_failing) break;
    }
    std::lock_guard lock(_mutex);
    // Events reported while sending set _pending again and get a new interval.
    due = _failing ? _retryAt : (_pending ? Clock::now() + _options.SendInterval : kIdle);
  }
}

bool AnalyticsUploader::SendBatch(AnalyticsOutbox& outbox) {
  const std::vector<OutboxEvent> batch = outbox.ReadBatch(_options.BatchSize);
  const std::int64_t dropped = outbox.Dropped();
  // A dropped count is sent even with no events to go with it.
  if (batch.empty() && dropped == 0) return true;
  const std::string body = FormatUploadBatch(batch, dropped);
  const UrlFetchResult result =
      PostUrl(_options.Url, body, "application/json", _options.Limits, _stop);
  if (result.Result == UrlFetchResult::Outcome::Canceled) return true;
  if (result.Result != UrlFetchResult::Outcome::Ok) {
    Failed(result.Error);
    return false;
  }
  // Row numbers start at 1, so 0 deletes nothing. Only the reported count is subtracted: if 5 were
  // reported and 2 more dropped meanwhile, 2 remain.
  if (!outbox.Acknowledge(batch.empty() ? 0 : batch.back().Row, dropped)) {
    Failed("the acknowledged events could not be removed from the outbox");
    return false;
  }
  outbox.Checkpoint();
  ++_delivered;
  // Must come before _failing is cleared below, or the recovery would not be logged.
  if (_failing) engine::Log::Info("Analytics: the collector takes events again");
  std::lock_guard lock(_mutex);
  _failing = false;
  _backoff = std::chrono::milliseconds(0);
  return static_cast<int>(batch.size()) < _options.BatchSize;
}

void AnalyticsUploader::Failed(const std::string& why) {
  std::lock_guard lock(_mutex);
  // One line when delivery stops working, not one per retry.
  if (!_failing)
    engine::Log::Warning("Analytics: upload to " + _options.Url + " failed (" + why +
                         "); events wait in the outbox and are retried");
  _failing = true;
  // With the default options the waits run 1, 2, 4 and so on to 256 seconds, then stay at 300.
  _backoff =
      _backoff.count() == 0 ? _options.RetryFirst : std::min(_backoff * 2, _options.RetryCap);
  _retryAt = Clock::now() + _backoff;
}

}  // namespace services
