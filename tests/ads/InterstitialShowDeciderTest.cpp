/*
 * Checks when a level transition may show an interstitial: enough game time must have passed, no
 * rewarded video may have been earned since the last transition, and an ad must be loaded. A table
 * of timed steps drives one decider per case and compares the ads shown, the availability report
 * and the time scale after each step. Separate tests cover debug lines, frozen time, the default
 * interval and the queued action that restarts the interval.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "ads/AdActionsDispatcher.h"
#include "ads/AdsTestSupport.h"
#include "ads/InterstitialShowDecider.h"
#include "ads/NoAdsService.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "services/analytics/LogAnalyticsProvider.h"
#include "services/remoteconfig/RemoteConfigManager.h"
#include "support/GameRuntime.h"

namespace {

using adstest::ScriptedAdsService;

// An opportunity writes exactly one of these two lines and a transition the policy refuses writes
// neither, which is how the tests tell "not allowed" from "allowed but no ad".
const std::string kReportedTrue =
    "Analytics: VideoAdAvailable adType=interstitial adPlacement=ad_on_next_level available=true";
const std::string kReportedFalse =
    "Analytics: VideoAdAvailable adType=interstitial adPlacement=ad_on_next_level available=false";

struct DeciderTest : ::testing::Test {
  testsupport::GameRuntime runtime;
  engine::LogCapture log;
  std::shared_ptr<ScriptedAdsService> ads = std::make_shared<ScriptedAdsService>();
  std::shared_ptr<services::LogAnalyticsProvider> analytics =
      std::make_shared<services::LogAnalyticsProvider>();

  // Cleared so that a URL set on the machine running the tests cannot bring in another interval
  // than the default given here.
  DeciderTest() { ::unsetenv("ZTR_REMOTE_CONFIG_URL"); }

  // A remote config manager whose inter_timer is `seconds` (no server: the default stays).
  void RemoteInterval(int seconds) {
    auto defaults = std::make_shared<services::RemoteConfigDefaults>();
    defaults->default_inter_timer = seconds;
    auto& manager =
        engine::Object::Create("RemoteConfig")->AddComponent<services::RemoteConfigManager>();
    manager.SetDefaultValues(defaults);
    // A frame of zero length, so the interval is set up without using up any of the game time the
    // cases count.
    runtime.Frame(0);
  }
  // Lets game time run up to `seconds` since start-up.
  void AdvanceTo(float seconds) { runtime.Frame(seconds - engine::Time::Seconds()); }
  // The next-level processing: ask, then clear the rewarded flag whatever happened.
  void LevelTransition(ads::InterstitialShowDecider& decider) {
    // The order matters: clearing the flag first would lose the reward before the decider could
    // see it, and not clearing it would hold back more than one transition.
    decider.ShowInterstitial();
    decider.SetRewardedGranted(false);
  }
};

// What one level transition should do.
enum class Expect { Nothing, Shown, ReportedUnavailable };

// One transition at an absolute game time. The steps of a case share a decider, so each starts
// from the state the earlier ones left, and times must not go backwards because AdvanceTo turns
// them into frame lengths.
struct Step {
  float Time;
  bool AdLoaded;
  Expect Outcome;
  float RewardedAt = -1;  // When not negative, a rewarded video is earned then, before this step.
};

struct PolicyCase {
  const char* Name;
  int Interval;
  std::vector<Step> Steps;
};

class DeciderPolicy : public DeciderTest, public ::testing::WithParamInterface<PolicyCase> {};

TEST_P(DeciderPolicy, ShowsAndReportsOnlyWhenThePolicyAllows) {
  const PolicyCase& c = GetParam();
  RemoteInterval(c.Interval);
  ads::InterstitialShowDecider decider(ads, analytics);
  // A running total, since the placements pile up over the steps, while the log is cleared before
  // each one and so is checked per step.
  int shown = 0;
  for (const Step& step : c.Steps) {
    SCOPED_TRACE("transition at " + std::to_string(step.Time));
    if (step.RewardedAt >= 0) {
      AdvanceTo(step.RewardedAt);
      decider.RewardedGranted();
    }
    AdvanceTo(step.Time);
    ads->InterstitialLoaded = step.AdLoaded;
    log.Clear();
    LevelTransition(decider);
    if (step.Outcome == Expect::Shown) ++shown;
    EXPECT_EQ(static_cast<int>(ads->InterstitialPlacements.size()), shown);
    EXPECT_EQ(log.Count(kReportedTrue), step.Outcome == Expect::Shown ? 1 : 0);
    EXPECT_EQ(log.Count(kReportedFalse), step.Outcome == Expect::ReportedUnavailable ? 1 : 0);
    // The scripted service leaves the time scale alone when it shows an ad, so a scale of 0 here
    // comes from the decider.
    EXPECT_EQ(engine::Time::Scale(), step.Outcome == Expect::Shown ? 0.0f : 1.0f);
    // Without this a shown ad would keep game time frozen, and the next AdvanceTo could not move
    // the clock.
    ads->Close();
  }
}

// In "RewardedRestartsTheInterval" the ad at 31 would allow another from 61, but the reward at 50
// moves that to 80. The step at 60 uses up the rewarded flag, 70 is refused because only 20
// seconds have passed since 50, and 80 shows because exactly 30 is enough.
INSTANTIATE_TEST_SUITE_P(
    Cases, DeciderPolicy,
    ::testing::Values(
        PolicyCase{"BeforeTheIntervalNothing_AfterItShown",
                   30,
                   {{29, true, Expect::Nothing}, {31, true, Expect::Shown}}},
        PolicyCase{
            "AShowRestartsTheInterval",
            30,
            {{31, true, Expect::Shown}, {60, true, Expect::Nothing}, {61.5f, true, Expect::Shown}}},
        PolicyCase{"NoAdLoadedReportsFalseAndKeepsTheInterval",
                   30,
                   {{31, false, Expect::ReportedUnavailable}, {32, true, Expect::Shown}}},
        PolicyCase{"RewardedSuppressesTheNextTransitionOnly",
                   30,
                   {{200, true, Expect::Nothing, 100}, {201, true, Expect::Shown}}},
        PolicyCase{"RewardedRestartsTheInterval",
                   30,
                   {{31, true, Expect::Shown},
                    {60, true, Expect::Nothing, 50},
                    {70, true, Expect::Nothing},
                    {80, true, Expect::Shown}}},
        PolicyCase{"ZeroIntervalMakesEveryTransitionAnOpportunity",
                   0,
                   {{0.5f, true, Expect::Shown},
                    {0.5f, true, Expect::Shown},
                    {0.6f, false, Expect::ReportedUnavailable}}},
        PolicyCase{"TheRemoteIntervalIsUsed",
                   120,
                   {{100, true, Expect::Nothing}, {121, true, Expect::Shown}}}),
    [](const auto& test) { return std::string(test.param.Name); });

TEST_F(DeciderTest, WritesTheDebugLinesOnlyForAnOpportunity) {
  RemoteInterval(30);
  ads::InterstitialShowDecider decider(ads, analytics);
  // 20 of 30 seconds: the decider must return before it logs anything.
  AdvanceTo(20);
  decider.ShowInterstitial();
  EXPECT_FALSE(log.Contains("Time.time is: "));
  AdvanceTo(30.5f);
  decider.ShowInterstitial();
  EXPECT_TRUE(log.Contains("Time.time is: 30.5"));
  EXPECT_TRUE(log.Contains("_lastShowTime is: 0"));
  EXPECT_TRUE(log.Contains("showInterDelta is: 30"));
  EXPECT_EQ(ads->InterstitialPlacements, std::vector<std::string>{"ad_on_next_level"});
  EXPECT_EQ(decider.LastShowTime(), 30.5f);
}

TEST_F(DeciderTest, TimeWatchingAnInterstitialDoesNotCount) {
  RemoteInterval(30);
  ads::InterstitialShowDecider decider(ads, analytics);
  AdvanceTo(31);
  LevelTransition(decider);
  ASSERT_EQ(ads->InterstitialPlacements.size(), 1u);
  // The scale is 0 while the ad is open, so these 60 real seconds leave game time at 31. The next
  // ad is then due at 31 + 30 = 61, and 60 is still too early.
  for (int i = 0; i < 60; ++i) runtime.Frame(1.0f);  // A minute in front of the ad.
  EXPECT_FLOAT_EQ(engine::Time::Seconds(), 31);
  ads->Close();
  AdvanceTo(60);
  LevelTransition(decider);
  EXPECT_EQ(ads->InterstitialPlacements.size(), 1u);
  AdvanceTo(61);
  LevelTransition(decider);
  EXPECT_EQ(ads->InterstitialPlacements.size(), 2u);
}

TEST_F(DeciderTest, WithoutRemoteConfigTheDefaultIntervalIsUsedAndNamedOnce) {
  ads::InterstitialShowDecider decider(ads, analytics);
  AdvanceTo(29);
  LevelTransition(decider);
  // A second question without a config manager; the message about the fallback must still be
  // counted once. The interval of 30 then allows the ad at exactly 30.
  AdvanceTo(29.5f);
  LevelTransition(decider);
  EXPECT_TRUE(ads->InterstitialPlacements.empty());
  EXPECT_EQ(log.Count("InterstitialShowDecider: no RemoteConfigManager; inter_timer is 30"), 1);
  AdvanceTo(30);
  LevelTransition(decider);
  EXPECT_EQ(ads->InterstitialPlacements.size(), 1u);
}

// Without an ad network the interstitial closes at once: game time must not stay frozen.
TEST_F(DeciderTest, NoAdsServiceRestoresTheTimeScaleAndTheActionRestartsTheInterval) {
  RemoteInterval(30);
  auto storage = std::make_shared<ads::AdActionStorage>(4);
  ads::InterstitialShowDecider decider(std::make_shared<ads::NoAdsService>(storage), analytics);
  AdvanceTo(31);
  // This service completes the interstitial inside the call: the scale is already back at 1 and
  // the decider's action waits in the storage.
  LevelTransition(decider);
  EXPECT_TRUE(log.Contains("Interstitial show"));
  EXPECT_TRUE(log.Contains(kReportedTrue));
  EXPECT_EQ(engine::Time::Scale(), 1.0f);
  EXPECT_EQ(storage->Count(), 1);

  ecs::World world;
  ecs::Systems systems(world);
  systems.Add<ads::AdActionsDispatcher>(storage);
  systems.Init();
  // Time moves on before the queue is dispatched, to show that the interval restarts when the
  // action runs, at 35, and not when the ad was asked for, at 31.
  AdvanceTo(35);
  systems.Run();
  EXPECT_TRUE(storage->Empty());
  EXPECT_EQ(decider.LastShowTime(), 35.0f);
  EXPECT_EQ(world.EntityCount(), 0);  // The interstitial's action carries no signal.
  systems.Destroy();
}

TEST_F(DeciderTest, AQueuedInterstitialActionOutlivingItsDeciderDoesNothing) {
  auto storage = std::make_shared<ads::AdActionStorage>(4);
  {
    // With an interval of 0 the first request shows at once, so an action is queued before the
    // decider goes out of scope.
    RemoteInterval(0);
    ads::InterstitialShowDecider decider(std::make_shared<ads::NoAdsService>(storage), analytics);
    decider.ShowInterstitial();
  }
  ecs::World world;
  // The decider is gone by now; the action must still leave the queue, without reaching for it.
  storage->DispatchActions(world);
  EXPECT_TRUE(storage->Empty());
}

}  // namespace
