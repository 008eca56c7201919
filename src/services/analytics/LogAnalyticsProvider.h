#pragma once

#include <string>

#include "services/analytics/IAnalyticsProvider.h"

namespace services {

// Writes every analytics call to the log as one Info line, "Analytics: <Operation> name=value
// ...", so runs without analytics services still show what would be reported.
class LogAnalyticsProvider final : public IAnalyticsProvider {
 public:
  // Room for the longest line, so lines written in play make no memory.
  LogAnalyticsProvider() { _line.reserve(512); }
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

 private:
  std::string _lastAdType;
  std::string _lastPlacement;
  std::string _line;
};

}  // namespace services
