#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "services/analytics/EventLogService.h"
#include "services/analytics/IAnalyticsContext.h"
#include "services/analytics/IAnalyticsProvider.h"
#include "services/analytics/MetricsService.h"

namespace services {

// An event for the event-log service.
struct AnalyticEvent {
  std::string name;
  AnalyticsParameters parameters;
};

// The game's analytics: level, ad and daily-reward events to the metrics service, ads and
// revenue to the event-log service, which queues what comes before it is ready. The count of
// level starts is kept in the preference store under "levels_starts".
class MetricsAnalyticsProvider final : public IAnalyticsProvider {
 public:
  static constexpr const char* LevelsStartsKey = "levels_starts";

  // `trace`, when given, is told of every call as the game made it (the development log).
  MetricsAnalyticsProvider(std::shared_ptr<IAnalyticsContext> playerInventory,
                           std::shared_ptr<MetricsService> metrics,
                           std::shared_ptr<EventLogService> eventLog,
                           std::shared_ptr<IAnalyticsProvider> trace = nullptr);

  void VideoAdAvailable(std::string_view adType, std::string_view adPlacement,
                        bool available) override;
  void VideAdsStarted(std::string_view result) override;
  void VideoAdsWatch(std::string_view adType, std::string_view adPlacement,
                     std::string_view result) override;
  void VideoAdsWatch(std::string_view result) override;
  void RateUS(int rateResult) override;
  void LevelStart(int level, std::string_view name, std::string_view diff) override;
  void LevelFinish(int level, std::string_view name, std::string_view diff, bool win,
                   int progress) override;
  void SkinUnlock(std::string_view name, std::string_view unlockType, bool isBullet) override;
  void DailyReward(int number) override;
  void TryLogEvent(std::string_view eventName, const AnalyticsParameters& eventParameters) override;

  // Game time in seconds at the last level start.
  float LevelStartTime = 0;
  std::string lastPlacement;
  std::string lastAdType;

  std::int32_t LevelStartsCount() const { return _levelStartsCount; }
  const std::vector<AnalyticEvent>& SendLaterEvents() const { return _sendLaterEvents; }
  // The parameters the availability, start, rate and unlock calls assemble; they are
  // reported nowhere, and the last one is kept for the developer's inspector.
  const AnalyticEvent& LastUnsent() const { return _lastUnsent; }

 private:
  AnalyticsParameters LevelParameters(int level, std::string_view name,
                                      std::string_view diff) const;
  static std::string Connection();
  void SendOrQueue(std::string_view eventName, const AnalyticsParameters& eventParameters);

  std::shared_ptr<IAnalyticsContext> _playerInventory;
  std::shared_ptr<MetricsService> _metrics;
  std::shared_ptr<EventLogService> _eventLog;
  std::shared_ptr<IAnalyticsProvider> _trace;
  std::int32_t _levelStartsCount = 0;
  std::vector<AnalyticEvent> _sendLaterEvents;
  AnalyticEvent _lastUnsent;
};

}  // namespace services
