#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace services {

// One named parameter of an event-log event.
struct AnalyticsParameter {
  std::string Name;
  std::variant<std::string, std::int64_t, double, bool> Value;
};
using AnalyticsParameters = std::vector<AnalyticsParameter>;

// Every product analytics call of the game goes through here. Ad types are "rewarded" or
// "interstitial"; `level` is the 0-based level index; `progress` a percentage 0..100.
class IAnalyticsProvider {
 public:
  virtual ~IAnalyticsProvider() = default;

  // Remembers the ad type and placement for the one-argument VideoAdsWatch.
  virtual void VideoAdAvailable(std::string_view adType, std::string_view adPlacement,
                                bool available) = 0;
  virtual void VideAdsStarted(std::string_view result) = 0;
  virtual void VideoAdsWatch(std::string_view adType, std::string_view adPlacement,
                             std::string_view result) = 0;
  // Uses the ad type and placement last given to VideoAdAvailable.
  virtual void VideoAdsWatch(std::string_view result) = 0;
  virtual void RateUS(int rateResult) = 0;
  virtual void LevelStart(int level, std::string_view name, std::string_view diff) = 0;
  virtual void LevelFinish(int level, std::string_view name, std::string_view diff, bool win,
                           int progress) = 0;
  virtual void SkinUnlock(std::string_view name, std::string_view unlockType, bool isBullet) = 0;
  virtual void DailyReward(int number) = 0;
  // Sends to the event-log service, or queues until it is ready.
  virtual void TryLogEvent(std::string_view eventName,
                           const AnalyticsParameters& eventParameters) = 0;
};

}  // namespace services
