/*
 * Checks that the logging analytics provider turns each call into one readable line. The first
 * test runs a table of calls against their exact text, and the second covers the short form of
 * VideoAdsWatch, which depends on earlier calls.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "services/analytics/LogAnalyticsProvider.h"

namespace {

using services::IAnalyticsProvider;

// Call labels the case in failure output, Make performs the call, and Line is the whole expected
// text. The table's lambdas take auto&, which becomes IAnalyticsProvider& here, so the calls go
// through the interface.
struct CallCase {
  const char* Call;
  std::function<void(IAnalyticsProvider&)> Make;
  const char* Line;
};

TEST(LogAnalyticsProviderTest, EachCallIsOneLineWithItsParameters) {
  const std::vector<CallCase> cases = {
      {"VideoAdAvailable", [](auto& a) { a.VideoAdAvailable("rewarded", "skip_level", true); },
       "Analytics: VideoAdAvailable adType=rewarded adPlacement=skip_level available=true"},
      {"VideAdsStarted", [](auto& a) { a.VideAdsStarted("cancel"); },
       "Analytics: VideAdsStarted result=cancel"},
      {"VideoAdsWatch",
       [](auto& a) { a.VideoAdsWatch("interstitial", "ad_on_next_level", "watched"); },
       "Analytics: VideoAdsWatch adType=interstitial adPlacement=ad_on_next_level result=watched"},
      {"RateUS", [](auto& a) { a.RateUS(4); }, "Analytics: RateUS rateResult=4"},
      {"LevelStart", [](auto& a) { a.LevelStart(0, "levels/level_01.json", "regular"); },
       "Analytics: LevelStart level=0 name=levels/level_01.json diff=regular"},
      {"LevelFinish", [](auto& a) { a.LevelFinish(7, "levels/bonus_02.json", "bonus", false, 42); },
       "Analytics: LevelFinish level=7 name=levels/bonus_02.json diff=bonus win=false "
       "progress=42"},
      {"SkinUnlock", [](auto& a) { a.SkinUnlock("Mjolnir", "random_ads_box", true); },
       "Analytics: SkinUnlock name=Mjolnir unlockType=random_ads_box isBullet=true"},
      {"DailyReward", [](auto& a) { a.DailyReward(2); }, "Analytics: DailyReward number=2"},
      {"TryLogEvent",
       [](auto& a) {
         // Mixes text, a double and an integer to show that values print bare, without quotes, in
         // the order given.
         a.TryLogEvent("purchase", {{"adType", std::string("rewarded")},
                                    {"value", 0.0125},
                                    {"count", std::int64_t{8}},
                                    {"currency", std::string("USD")}});
       },
       "Analytics: TryLogEvent eventName=purchase adType=rewarded value=0.0125 count=8 "
       "currency=USD"},
  };
  for (const CallCase& c : cases) {
    SCOPED_TRACE(c.Call);
    // A new provider for each case keeps the ad type and placement remembered from one call out of
    // the next.
    services::LogAnalyticsProvider provider;
    engine::LogCapture log;
    c.Make(provider);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].Level, engine::LogLevel::Info);
    EXPECT_EQ(log.Lines()[0].Text, c.Line);
  }
}

// The short form takes only a result and fills in the rest from the last VideoAdAvailable. Before
// any such report both fields print empty; after two reports the later placement, get_box_reward,
// is used.
TEST(LogAnalyticsProviderTest, OneArgumentWatchReusesTheLastReportedAdTypeAndPlacement) {
  services::LogAnalyticsProvider provider;
  IAnalyticsProvider& analytics = provider;
  engine::LogCapture log;
  analytics.VideoAdsWatch("canceled");
  // This report says that the ad is not available, and the next one replaces its placement.
  analytics.VideoAdAvailable("rewarded", "get_health", false);
  analytics.VideoAdAvailable("rewarded", "get_box_reward", true);
  analytics.VideoAdsWatch("canceled");
  ASSERT_EQ(log.Lines().size(), 4u);
  EXPECT_EQ(log.Lines()[0].Text, "Analytics: VideoAdsWatch adType= adPlacement= result=canceled");
  EXPECT_EQ(log.Lines()[3].Text,
            "Analytics: VideoAdsWatch adType=rewarded adPlacement=get_box_reward result=canceled");
}

}  // namespace
