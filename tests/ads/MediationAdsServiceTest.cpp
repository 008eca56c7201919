/*
 * Runs the mediation ads service from its prefab against a simulated ad network, from start-up and
 * consent through loading, retries and showing to revenue reports. Boot wires the service to the
 * network, the recording SDKs, the action storage and the interstitial decider; tests then let
 * frames pass, click the network's overlay and read the service's state and the log. Tuning
 * strings set fill, latency, failures and revenue per test, and Relaunch starts a new service on
 * the stored preferences to check what survives.
 */
#include "ads/MediationAdsService.h"

#include <cmath>

#include <gtest/gtest.h>

#include "ads/AdActions.h"
#include "ads/AdsTypes.h"
#include "ads/InterstitialShowDecider.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/platform/PrefsStore.h"
#include "engine/ui/UiTypes.h"
#include "sdk/SdkTypes.h"
#include "sdk/testnetwork/TestAdNetwork.h"
#include "sdk/testnetwork/TestHeaderBidder.h"
#include "services/analytics/LogAnalyticsProvider.h"
#include "support/GameRuntime.h"
#include "ui/UiGameTypes.h"

namespace {

using ads::MediationAdsService;

// The shipped ads service prefab over the test network, with recording attribution and social
// SDKs, the real action queue, interstitial decider and logging analytics, in a headless
// runtime with a preference store on disk and a network the test takes away and gives back.
class MediationWorld : public ::testing::Test {
 protected:
  // Builds the world in the order the service needs: types registered before the prefab is
  // instantiated, SDKs and region handed over before Init. A failed ASSERT leaves only this
  // helper, not the test that called it, so service may still be null afterwards.
  void Boot(const std::string& overrides, const std::string& region = "US") {
    auto& r = engine::TypeRegistry::Instance();
    engine::RegisterUiTypes(r);
    sdk::RegisterSdkTypes(r);
    ads::RegisterAdsTypes(r);
    gameui::RegisterGameUiTypes(r);
    auto settings =
        engine::AssetDatabase::Load<sdk::TestAdNetworkSettings>("sdk/test_network.json");
    auto prefab = engine::AssetDatabase::Load<engine::Prefab>("ads/mediation_ads_service.json");
    ASSERT_TRUE(settings && prefab);
    // A copy, so a test's overrides do not change the loaded settings.
    sdk::TestAdNetworkTuning tuning = settings->Tuning;
    ASSERT_EQ(tuning.Apply(overrides), "");
    network = std::make_shared<sdk::TestAdNetwork>(settings, tuning, 1, region);
    engine::Object* object = engine::Instantiate(*prefab);
    service = object->GetComponent<MediationAdsService>();
    ASSERT_NE(service, nullptr);
    // The bidder is part of the network, so its pointer shares the network's ownership and keeps
    // the whole network alive.
    service->UseSdks({network, std::shared_ptr<sdk::IHeaderBidder>(network, &network->Bidder()),
                      attribution, social});
    engine::DeviceLocale locale;
    locale.Region = region;
    service->SetDeviceLocale(locale);
    // The inner pointer has an empty owner, so the decider refers to the service without owning
    // it. The instantiated object owns the component, and a second owner would delete it twice.
    decider = std::make_shared<ads::InterstitialShowDecider>(
        std::shared_ptr<ads::IAdsService>(std::shared_ptr<ads::IAdsService>(), service), analytics);
    service->Init(storage, decider, analytics);
  }
  // A launch after this one: the service goes, the store is read back from disk.
  void Relaunch(const std::string& overrides) {
    // The storage, log, analytics and recording SDKs belong to the fixture and stay, so log counts
    // and recorded events carry on over the relaunch. The region goes back to Boot's default, US.
    engine::Destroy(&service->GetObject());
    runtime.Frame();
    network.reset();
    runtime.Replace<engine::PrefsStore>(runtime.PrefsFile());
    Boot(overrides);
  }
  void Seconds(float s) {
    // Counts 60 frames to a second and rounds to the nearest whole frame, so 0.1 gives 6 frames
    // and 4.2 gives 252 even when the float product falls slightly short.
    for (int i = 0; i < std::lround(s * 60); ++i) runtime.Frame();
  }
  // Shows an interstitial as the policy does and closes it once it can be closed.
  void WatchInterstitial() {
    ASSERT_TRUE(service->InterstitialAvailvable());
    service->ShowInterstitial(nullptr, "ad_on_next_level");
    sdk::TestAdOverlay* overlay = network->OpenOverlay();
    ASSERT_NE(overlay, nullptr);
    // Long enough only when the test boots with close-after=0, and display-fail=0 is needed for an
    // overlay to be there at all.
    Seconds(0.1f);
    ASSERT_TRUE(overlay->Closable());
    overlay->CloseClicked.Invoke();
    // Leaves time for the next ad to load at a latency of 0.2, so calls can follow each other
    // directly. It is also shorter than the first retry delay of 2 seconds, so a failing reload is
    // counted once.
    Seconds(0.6f);
  }
  // Returns a copy of the unit's present state, or a default one when the network has no unit with
  // that id yet.
  const sdk::TestAdUnitState Unit(const std::string& id) {
    for (const auto& unit : network->State().Units)
      if (unit.Id == id) return unit;
    return {};
  }

  // Declared first, so it is created before the other members and destroyed after them.
  testsupport::GameRuntime runtime;
  engine::LogCapture log;
  std::shared_ptr<sdk::TestAdNetwork> network;
  std::shared_ptr<sdk::RecordingAttributionSdk> attribution =
      std::make_shared<sdk::RecordingAttributionSdk>();
  std::shared_ptr<sdk::RecordingSocialSdk> social = std::make_shared<sdk::RecordingSocialSdk>();
  std::shared_ptr<ads::AdActionStorage> storage = std::make_shared<ads::AdActionStorage>(4);
  std::shared_ptr<services::LogAnalyticsProvider> analytics =
      std::make_shared<services::LogAnalyticsProvider>();
  std::shared_ptr<ads::InterstitialShowDecider> decider;
  // Not owned here; it belongs to the instantiated object, and each Boot points it at the new one.
  MediationAdsService* service = nullptr;
};

// The match is on exact upper-case codes, so "de" does not ask, and both "GB" and "UK" count.
// Consent already given ends the question, except that the test flag asks anyway, even for "US"
// with consent.
TEST(MediationConsentTest, AskedInTheListedRegionsOnlyUntilGiven) {
  struct Case {
    const char* Region;
    bool HasConsent;
    bool Test;
    bool Required;
  };
  const Case cases[] = {
      {"DE", false, false, true},  {"GB", false, false, true}, {"UK", false, false, true},
      {"CH", false, false, true},  {"DE", true, false, false}, {"de", false, false, false},
      {"US", false, false, false}, {"", false, false, false},  {"US", true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Region);
    EXPECT_EQ(MediationAdsService::ConsentRequired(c.Region, c.HasConsent, c.Test), c.Required);
  }
  EXPECT_EQ(MediationAdsService::gdprZones.size(), 30u);
}

// Init in its order: attribution once, the bidder set up, the SDK initialised; outside the
// listed regions the ads activate as soon as the SDK is ready.
TEST_F(MediationWorld, OutsideTheZonesAdsActivateOnceTheSdkIsReady) {
  Boot("fill=1,latency=0.2");
  EXPECT_EQ(
      attribution->Calls,
      (std::vector<std::string>{
          "debug false", "init test-attribution-dev-key test-attribution-app receiver", "start"}));
  const sdk::TestHeaderBidder& bidder = network->Bidder();
  EXPECT_EQ(bidder.AppId, "test-bidder-app");
  EXPECT_EQ(bidder.Policy, sdk::RichMediaPolicy::Custom);
  EXPECT_EQ(bidder.RichMediaVersions, (std::vector<std::string>{"1.0", "2.0", "3.0"}));
  // No frame has run since Init, so the SDK is not ready and nothing can be loaded.
  EXPECT_FALSE(service->RewardedAvailable());
  EXPECT_FALSE(service->ConsentPending()) << "nothing waits for a window that never comes";
  Seconds(1);
  EXPECT_TRUE(service->Activated());
  EXPECT_TRUE(log.Contains("Region: US"));
  EXPECT_TRUE(log.Contains("Ads activated"));
  Seconds(1.5f);
  EXPECT_TRUE(service->InterstitialAvailvable());
  EXPECT_TRUE(service->RewardedAvailable());
  // Only the first load of each format went through the bidder, the banner's too.
  ASSERT_EQ(bidder.Requests.size(), 3u);
  // The requests arrive as interstitial, rewarded, banner, so the checks go by position.
  EXPECT_EQ(bidder.Requests[0].SlotId, "test-bidder-interstitial");
  EXPECT_EQ(bidder.Requests[1].Width, 320);
  EXPECT_EQ(bidder.Requests[1].Height, 480);
  EXPECT_EQ(bidder.Requests[2].Height, 50);
  EXPECT_TRUE(service->IsBannerShowing());
  // The banner takes its height from the bottom of the screen, which the layout can read as
  // covered.
  EXPECT_FLOAT_EQ(engine::Screen::CoveredBottom(), network->BannerHeight());
}

TEST_F(MediationWorld, InAListedRegionNoAdLoadsUntilTheConsentWindowIsAccepted) {
  Boot("fill=1,latency=0.2", "DE");
  EXPECT_TRUE(service->ConsentPending()) << "before the SDK is ready the window may still come";
  // Far longer than the latency of 0.2, so the empty unit list below is due to the missing consent
  // and not to a slow network.
  Seconds(3);
  gameui::PrivacyPolicyWindow* window = gameui::PrivacyPolicyWindow::FindShown();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(service->ConsentPending());
  EXPECT_FALSE(service->Activated());
  EXPECT_TRUE(network->State().Units.empty()) << "nothing loads before consent";
  EXPECT_FALSE(service->RewardedAvailable());
  window->AcceptButton()->OnClick.Invoke();
  // No frame runs between the click and these checks: consent, activation and closing the window
  // all happen inside the click. Only the loading afterwards needs time.
  EXPECT_TRUE(network->HasUserConsent());
  EXPECT_TRUE(service->Activated());
  EXPECT_FALSE(service->ConsentPending());
  EXPECT_EQ(gameui::PrivacyPolicyWindow::FindShown(), nullptr);
  Seconds(2);
  EXPECT_TRUE(service->RewardedAvailable());
}

TEST_F(MediationWorld, FailedLoadsRetryAfterTwoFourEightAndEightSecondsUntilOneFills) {
  // Taken away before Boot, so that the very first load already fails and the delays start from
  // the beginning.
  runtime.Reachability().Set(false);
  Boot("fill=1,latency=0.01,close-after=0,display-fail=0");
  // The delay logged after each format's failure.
  auto delays = [&](const std::string& format) {
    std::vector<std::string> seen;
    const auto& lines = log.Lines();
    for (size_t i = 0; i + 1 < lines.size(); ++i)
      if (lines[i].Text.rfind(format + " failed to load with error code: -1009", 0) == 0)
        seen.push_back(lines[i + 1].Text.substr(lines[i + 1].Text.rfind(' ') + 1));
    return seen;
  };
  Seconds(0.2f);
  const int start = Unit("test-interstitial").Loads;
  // Each retry comes no sooner than its delay after the failure before it.
  const struct {
    float Wait;
    // Each pair stops just before a retry is due and then just after it. Counted from the first
    // failure, retries fall at about 2, 6, 14 and 22 seconds, and the waits add up to 1.7 and 2.1,
    // 5.7 and 6.1, 13.7 and 14.1, 21.7 and 22.1.
    int Retries;
  } steps[] = {{1.7f, 0}, {0.4f, 1}, {3.6f, 1}, {0.4f, 2},
               {7.6f, 2}, {0.4f, 3}, {7.6f, 3}, {0.4f, 4}};
  for (const auto& step : steps) {
    Seconds(step.Wait);
    EXPECT_EQ(Unit("test-interstitial").Loads - start, step.Retries);
  }
  // The first load and four retries make five failures.
  EXPECT_EQ(service->InterstitialRetryAttempt(), 5);
  EXPECT_EQ(delays("Interstitial"), (std::vector<std::string>{"2", "4", "8", "8", "8"}));
  // The rewarded format shares the first three delays but may wait up to 16 seconds, so it has
  // failed only four times by now.
  EXPECT_EQ(delays("Rewarded ad"), (std::vector<std::string>{"2", "4", "8", "16"}));

  runtime.Reachability().Set(true);
  // Longer than the longest delay of 16 seconds, so both formats have retried whatever was left of
  // their wait.
  Seconds(17);
  EXPECT_TRUE(service->InterstitialAvailvable());
  EXPECT_TRUE(service->RewardedAvailable());
  EXPECT_EQ(service->InterstitialRetryAttempt(), 0) << "a fill resets the sequence";
  EXPECT_EQ(service->RewardedRetryAttempt(), 0);
  // The loaded ad can still be shown without a network; it is the reload after closing that fails,
  // and its delay must be 2 again and not go on from 8.
  runtime.Reachability().Set(false);
  WatchInterstitial();
  EXPECT_EQ(service->InterstitialRetryAttempt(), 1);
  EXPECT_EQ(delays("Interstitial").back(), "2");
}

TEST_F(MediationWorld, ARewardedVideoQueuesItsRequestOnlyWhenPlayedToTheEnd) {
  Boot("fill=1,latency=0.2,video-length=4,display-fail=0");
  int announced = 0;
  service->RewardedAdReceivedReward().Subscribe([&] { ++announced; });
  Seconds(3);
  analytics->VideoAdAvailable("rewarded", "get_health", true);
  service->ShowRewarded(std::make_shared<ads::GetBalls>(), "get_health");
  // Half of the 4 second video, so closing now counts as canceled.
  Seconds(2);
  network->OpenOverlay()->CloseClicked.Invoke();
  EXPECT_TRUE(storage->Empty()) << "closed early: nothing granted";
  EXPECT_EQ(announced, 0);
  EXPECT_TRUE(log.Contains(
      "Analytics: VideoAdsWatch adType=rewarded adPlacement=get_health result=canceled"));
  // A canceled video must not hold back the next interstitial.
  EXPECT_FALSE(decider->IsRewardedGranted());

  Seconds(2);
  ASSERT_TRUE(service->RewardedAvailable()) << "loaded again after closing";
  service->ShowRewarded(std::make_shared<ads::GetBalls>(), "get_health");
  // Just past the 4 seconds, so the reward is earned before the overlay is closed. Action,
  // announcement and the decider's flag must then each be there.
  Seconds(4.2f);
  network->OpenOverlay()->CloseClicked.Invoke();
  EXPECT_EQ(storage->Count(), 1);
  EXPECT_EQ(announced, 1);
  EXPECT_TRUE(decider->IsRewardedGranted());
  EXPECT_EQ(log.Count("Rewarded ad received reward"), 1);
  EXPECT_EQ(log.Count("Analytics: VideAdsStarted result=start"), 2);
  EXPECT_EQ(log.Count("result=canceled"), 1);
}

// The policy freezes game time for an interstitial; only its closing or failing to show
// brings time back, a rewarded video never does.
TEST_F(MediationWorld, OnlyAnInterstitialsEndRestoresTheTimeScale) {
  Boot("fill=1,latency=0.2,close-after=1,display-fail=0,video-length=1");
  Seconds(3);
  // Set by hand, because these tests call the service directly and it is the decider that freezes
  // time.
  engine::Time::SetScale(0);
  service->ShowRewarded(nullptr, "get_health");
  Seconds(1.2f);
  network->OpenOverlay()->CloseClicked.Invoke();
  Seconds(0.1f);
  EXPECT_EQ(engine::Time::Scale(), 0);
  ASSERT_TRUE(service->InterstitialAvailvable());
  service->ShowInterstitial(nullptr, "ad_on_next_level");
  Seconds(0.5f);
  EXPECT_FALSE(network->OpenOverlay()->Closable()) << "its second plays on real time";
  // 0.5 + 0.6 = 1.1 seconds, past the close-after of 1. The ad could be closed now, but time must
  // stay frozen until it is.
  Seconds(0.6f);
  EXPECT_EQ(engine::Time::Scale(), 0);
  network->OpenOverlay()->CloseClicked.Invoke();
  EXPECT_EQ(engine::Time::Scale(), 1);
  EXPECT_TRUE(log.Contains(
      "Analytics: VideoAdsWatch adType=interstitial adPlacement=ad_on_next_level result=watched"));
}

TEST_F(MediationWorld, AFailedInterstitialShowRestoresTheTimeScaleAndLoadsAgain) {
  // With display-fail=1 the show fails, so no closing click will ever come and the failure itself
  // has to bring time back.
  Boot("fill=1,latency=0.2,display-fail=1");
  Seconds(3);
  engine::Time::SetScale(0);
  service->ShowInterstitial(nullptr, "ad_on_next_level");
  Seconds(0.1f);
  EXPECT_EQ(engine::Time::Scale(), 1);
  EXPECT_TRUE(log.Contains("Interstitial failed to display with error code: -23"));
  EXPECT_TRUE(log.Contains("Analytics: VideAdsStarted result=cancel"));
  // The failed show used up the loaded ad; a new one arrives after the latency of 0.2.
  Seconds(1);
  EXPECT_TRUE(service->InterstitialAvailvable());
}

TEST_F(MediationWorld, UnknownRevenueCountsNothingAndBannerRevenueIsReportedButNotCounted) {
  Boot("fill=1,latency=0.2,close-after=0,display-fail=0,revenue-unknown=1");
  Seconds(3);
  WatchInterstitial();
  EXPECT_EQ(service->AmountOfAds(), 0);
  // Checked before the relaunch, because the log is kept and the second launch does write purchase
  // lines.
  EXPECT_EQ(log.Count("eventName=purchase"), 0);
  EXPECT_TRUE(log.Contains("MediationAdsService: no revenue known for the interstitial"));

  Relaunch("fill=1,latency=0.2,close-after=0,display-fail=0,revenue=0.02");
  Seconds(3);
  ASSERT_TRUE(service->IsBannerShowing());
  EXPECT_TRUE(
      log.Contains("Analytics: TryLogEvent eventName=purchase adType=banner value=0.02 "
                   "location=US networkName=TestNetwork adUnitIdentifier=test-banner "
                   "placement=banner_ads_loaded currency=USD"));
  // The banner's 0.02 went to analytics above, but neither the impression count nor the total
  // behind the purchase event may move.
  EXPECT_EQ(service->AmountOfAds(), 0);
  EXPECT_EQ(service->TotalRevenue(), 0);
}

// The first purchase event covers eight impressions, each later one seven; the counters are
// kept across launches.
TEST_F(MediationWorld, TheEighthImpressionOfAFreshInstallSendsAPurchaseOfAtLeastACent) {
  Boot("fill=1,latency=0.2,close-after=0,display-fail=0,revenue=0.0001");
  Seconds(3);
  for (int i = 0; i < 3; ++i) WatchInterstitial();
  EXPECT_EQ(service->AmountOfAds(), 3);
  EXPECT_EQ(log.Count("Analytics: TryLogEvent eventName=purchase adType=interstitial value=1e-04 "
                      "location=US networkName=TestNetwork adUnitIdentifier=test-interstitial "
                      "placement=ad_on_next_level currency=USD"),
            3);

  Relaunch("fill=1,latency=0.2,close-after=0,display-fail=0,revenue=0.0001");
  EXPECT_EQ(service->AmountOfAds(), 3) << "kept across launches";
  EXPECT_NEAR(service->TotalRevenue(), 0.0003, 1e-6);
  Seconds(3);
  // 3 kept from the first launch + 4 = 7, one short of the event.
  for (int i = 0; i < 4; ++i) WatchInterstitial();
  EXPECT_TRUE(social->Events.empty()) << "seven impressions send nothing";
  WatchInterstitial();
  ASSERT_EQ(social->Events.size(), 1u);
  EXPECT_EQ(social->Events[0].Name, sdk::ISocialSdk::PurchasedEvent);
  // Eight impressions at 0.0001 come to no more than 0.0008, which is raised to the minimum of
  // 0.01.
  EXPECT_FLOAT_EQ(social->Events[0].ValueToSum, 0.01f);
  EXPECT_EQ(social->Events[0].Params,
            (sdk::ISocialSdk::Parameters{{"content_id", "TestNetwork"}, {"currency", "USD"}}));
  // The count restarts at 1 and not at 0, while the revenue restarts at 0. From 1, six more reach
  // 7 without an event and the seventh sends it, so later batches are one shorter than the first.
  EXPECT_EQ(service->AmountOfAds(), 1) << "the eighth starts the next batch";
  EXPECT_EQ(service->TotalRevenue(), 0);
  for (int i = 0; i < 6; ++i) WatchInterstitial();
  EXPECT_EQ(social->Events.size(), 1u);
  WatchInterstitial();
  EXPECT_EQ(social->Events.size(), 2u) << "then every seventh";
}

TEST(MediationRevenueTest, ThePurchaseValueKeepsTwoDecimalsTiesToEvenAndAtLeastACent) {
  // 0.125 and 0.375 are exact in binary, so they are true ties: 12.5 cents goes to the even 12 and
  // 37.5 to the even 38. 0.0008 would round to 0 and is raised to a cent.
  EXPECT_DOUBLE_EQ(MediationAdsService::PurchaseValue(0.125), 0.12);
  EXPECT_DOUBLE_EQ(MediationAdsService::PurchaseValue(0.375), 0.38);
  EXPECT_DOUBLE_EQ(MediationAdsService::PurchaseValue(0.0008), 0.01);
  EXPECT_DOUBLE_EQ(MediationAdsService::PurchaseValue(1.234), 1.23);
  EXPECT_FLOAT_EQ(MediationAdsService::RetryDelay(0, false), 1);
  // The delay doubles with each attempt, from 1 at attempt 0; 2 to the 5th is 32, which is cut to
  // 8, or to 16 when the flag is true.
  EXPECT_FLOAT_EQ(MediationAdsService::RetryDelay(5, false), 8);
  EXPECT_FLOAT_EQ(MediationAdsService::RetryDelay(5, true), 16);
}

TEST_F(MediationWorld, AStoredCountOutOfRangeIsNamedAndStartsAgain) {
  // Stored before Boot, where the count is read. Counting restarts at 1 on the eighth impression,
  // so 12 cannot come from normal play.
  engine::Prefs::SetInt("amountOfAds", 12);
  Boot("fill=1");
  EXPECT_EQ(service->AmountOfAds(), 0);
  EXPECT_EQ(log.Count("amountOfAds"), 1);
}

}  // namespace
