/*
 * Sends level, daily-reward and ad-watch events to the metrics service, ad-watch and free-form
 * events to the event-log service, and leaves the other calls in `_lastUnsent`. A trace provider,
 * when set, is told before anything else happens. LevelStart should come before its LevelFinish,
 * because it sets the count and the start time that the finish reports. Whatever is meant for the
 * event log passes through SendOrQueue, which holds it until that service is initialized.
 */
#include "services/analytics/MetricsAnalyticsProvider.h"

#include "engine/core/Time.h"
#include "engine/platform/Network.h"
#include "engine/platform/PrefsStore.h"

namespace services {
namespace {

constexpr const char* kOwner = "MetricsAnalyticsProvider";

// Makes the value exactly the integer type of the parameter variant, so its choice between
// integer, double and bool does not depend on conversion rules.
std::int64_t Int(int value) {
  return value;
}

}  // namespace

MetricsAnalyticsProvider::MetricsAnalyticsProvider(
    std::shared_ptr<IAnalyticsContext> playerInventory, std::shared_ptr<MetricsService> metrics,
    std::shared_ptr<EventLogService> eventLog, std::shared_ptr<IAnalyticsProvider> trace)
    : _playerInventory(std::move(playerInventory)),
      _metrics(std::move(metrics)),
      _eventLog(std::move(eventLog)),
      _trace(std::move(trace)) {
  // The count carries on from the stored value, so "level_count" is not limited to the starts of
  // this run.
  _levelStartsCount = engine::Prefs::Store().Read(kOwner, LevelsStartsKey, 0);
}

std::string MetricsAnalyticsProvider::Connection() {
  return engine::Network::Reachable() ? "true" : "false";
}

void MetricsAnalyticsProvider::VideoAdAvailable(std::string_view adType,
                                                std::string_view adPlacement, bool available) {
  if (_trace) _trace->VideoAdAvailable(adType, adPlacement, available);
  // Stored before the event is built, because its parameters are read from these members, as are
  // those of VideAdsStarted later.
  lastAdType = adType;
  lastPlacement = adPlacement;
  _lastUnsent = {"video_ads_available",
                 {{"ad_type", lastAdType},
                  {"placement", lastPlacement},
                  {"result", std::string(available ? "success" : "not_available")},
                  {"connection", Connection()}}};
}

void MetricsAnalyticsProvider::VideAdsStarted(std::string_view result) {
  if (_trace) _trace->VideAdsStarted(result);
  // The call has no ad type or placement of its own, so the result is paired with those last given
  // to VideoAdAvailable; both are empty before the first such call.
  _lastUnsent = {"video_ads_started",
                 {{"ad_type", lastAdType},
                  {"placement", lastPlacement},
                  {"result", std::string(result)},
                  {"connection", Connection()}}};
}

void MetricsAnalyticsProvider::VideoAdsWatch(std::string_view adType, std::string_view adPlacement,
                                             std::string_view result) {
  if (_trace) _trace->VideoAdsWatch(adType, adPlacement, result);
  // The connection goes out as a real bool here, while Connection() gives the text "true" or
  // "false".
  _metrics->ReportEvent("video_ads_watch", {{"ad_type", std::string(adType)},
                                            {"placement", std::string(adPlacement)},
                                            {"result", std::string(result)},
                                            {"connection", engine::Network::Reachable()}});
  // The event-log copy carries only the ad type and placement, without the result or the
  // connection.
  SendOrQueue("video_ads_watch",
              {{"ad_type", std::string(adType)}, {"placement", std::string(adPlacement)}});
}

void MetricsAnalyticsProvider::VideoAdsWatch(std::string_view result) {
  // The trace is not told here, since the three-argument form tells it and a second call would log
  // the watch twice.
  VideoAdsWatch(lastAdType, lastPlacement, result);
}

void MetricsAnalyticsProvider::RateUS(int rateResult) {
  if (_trace) _trace->RateUS(rateResult);
  _lastUnsent = {"rate_us",
                 {{"rate_result", Int(rateResult)}, {"show_reason", std::string("new_player")}}};
}

AnalyticsParameters MetricsAnalyticsProvider::LevelParameters(int level, std::string_view name,
                                                              std::string_view diff) const {
  // With 30 levels, index 29 gives loop 29 / 30 + 1 = 1 and random 0, while index 30 gives loop 2
  // and random 1. Without a context or a known level count, the test for zero avoids the division
  // and both values are 1.
  const int levels = _playerInventory ? _playerInventory->CurrentNumOfLevels() : 0;
  const int loop = levels > 0 ? level / levels + 1 : 1;
  const int random = levels > 0 ? (level >= levels ? 1 : 0) : 1;
  // The index is 0-based in the game and 1-based in the event: level 0 is reported as
  // "level_number" 1.
  return {{"level_number", Int(level + 1)},
          {"level_name", std::string(name)},
          {"level_count", Int(_levelStartsCount)},
          {"level_diff", std::string(diff)},
          {"level_loop", Int(loop)},
          {"level_random", Int(random)}};
}

void MetricsAnalyticsProvider::LevelStart(int level, std::string_view name, std::string_view diff) {
  if (_trace) _trace->LevelStart(level, name, diff);
  // Raised before the parameters are built, so the event counts the start it reports: a stored 4
  // goes out as 5, and the matching finish also says 5.
  ++_levelStartsCount;
  engine::Prefs::SetInt(LevelsStartsKey, _levelStartsCount);
  engine::Prefs::Save();
  _metrics->ReportEvent("level_start", LevelParameters(level, name, diff));
  _metrics->SendEventsBuffer();
  LevelStartTime = engine::Time::Seconds();
}

void MetricsAnalyticsProvider::LevelFinish(int level, std::string_view name, std::string_view diff,
                                           bool win, int progress) {
  if (_trace) _trace->LevelFinish(level, name, diff, win, progress);
  AnalyticsParameters map = LevelParameters(level, name, diff);
  // The cast drops the fraction, so 12.9 seconds are reported as 12. LevelStartTime is 0 until the
  // first start, which makes a finish without one report the whole game time.
  const auto seconds = static_cast<std::int64_t>(engine::Time::Seconds() - LevelStartTime);
  map.push_back({"result", std::string(win ? "win" : "lose")});
  map.push_back({"time", seconds});
  map.push_back(
      {"skin_name", _playerInventory ? _playerInventory->SelectedSlingshotName() : std::string()});
  map.push_back({"progress", Int(progress)});
  _metrics->ReportEvent("level_finish", map);
  _metrics->SendEventsBuffer();
}

void MetricsAnalyticsProvider::SkinUnlock(std::string_view name, std::string_view unlockType,
                                          bool isBullet) {
  if (_trace) _trace->SkinUnlock(name, unlockType, isBullet);
  _lastUnsent = {"skin_unlock",
                 {{"skin_name", std::string(name)},
                  {"unlock_type", std::string(unlockType)},
                  {"skin_type", std::string(isBullet ? "bullet" : "weapon")}}};
}

void MetricsAnalyticsProvider::DailyReward(int number) {
  if (_trace) _trace->DailyReward(number);
  // The number is reported one higher than it was passed, so 0 goes out as 1.
  _metrics->ReportEvent("daily_reward", {{"number", Int(number + 1)}});
  _metrics->SendEventsBuffer();
}

void MetricsAnalyticsProvider::TryLogEvent(std::string_view eventName,
                                           const AnalyticsParameters& eventParameters) {
  if (_trace) _trace->TryLogEvent(eventName, eventParameters);
  SendOrQueue(eventName, eventParameters);
}

void MetricsAnalyticsProvider::SendOrQueue(std::string_view eventName,
                                           const AnalyticsParameters& eventParameters) {
  // Name and parameters are copied into the queue, as the caller's view may be gone when the event
  // is sent.
  if (!_eventLog->IsInitialized()) {
    _sendLaterEvents.push_back({std::string(eventName), eventParameters});
    return;
  }
  // Waiting events leave with the first event that arrives after the service is ready, and go
  // ahead of it, so the order of the calls is kept.
  if (!_sendLaterEvents.empty()) {
    std::vector<AnalyticEvent> queued;
    // Emptying the member before sending means that a call coming back in here during the loop
    // finds no queue to send again and cannot disturb the one being read.
    queued.swap(_sendLaterEvents);
    for (const AnalyticEvent& e : queued) _eventLog->LogEvent(e.name, e.parameters);
  }
  _eventLog->LogEvent(eventName, eventParameters);
}

}  // namespace services
