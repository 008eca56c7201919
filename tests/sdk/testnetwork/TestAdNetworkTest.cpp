/*
 * Runs a simulated ad network inside a headless game runtime and checks the events, readiness
 * flags and counters that come out. A fixture test calls Make with tuning overrides, then
 * Initialise, then requests loads and shows and lets frames pass. The network's events are written
 * as short strings into Notes and paid amounts into Revenues, and the assertions compare those
 * with the expected order. Loads finish only as frames run, so a Seconds call stands between a
 * request and the check of its result. The last two tests need no network: they check how override
 * strings and a settings asset are validated.
 */
#include "sdk/testnetwork/TestAdNetwork.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTypes.h"
#include "sdk/SdkTypes.h"
#include "sdk/testnetwork/TestBannerView.h"
#include "sdk/testnetwork/TestHeaderBidder.h"
#include "support/GameRuntime.h"

namespace {

using sdk::TestAdFormat;
using sdk::TestAdNetwork;

// The shipped network settings with the given overrides, in a headless runtime whose network
// the test takes away and gives back. Frames are 1/60 s of real and game time.
class NetworkWorld : public ::testing::Test {
 protected:
  // Builds a network and hooks its events to Notes and Revenues. A test may call it again to go on
  // with other tuning; the new network then replaces the old one, while Notes and Revenues keep
  // what they hold. It returns void because gtest's ASSERT macros can only leave functions that
  // do.
  void Make(const std::string& overrides, std::uint32_t seed = 1, std::string region = "US") {
    auto& r = engine::TypeRegistry::Instance();
    engine::RegisterUiTypes(r);
    sdk::RegisterSdkTypes(r);
    auto settings =
        engine::AssetDatabase::Load<sdk::TestAdNetworkSettings>("sdk/test_network.json");
    ASSERT_TRUE(settings);
    // The overrides go onto a copy, so the loaded settings keep their authored tuning for a later
    // Make.
    sdk::TestAdNetworkTuning tuning = settings->Tuning;
    ASSERT_EQ(tuning.Apply(overrides), "");
    network = std::make_unique<TestAdNetwork>(settings, tuning, seed, std::move(region));
    sdk::MediationEvents& e = network->Events();
    e.SdkInitialized.Subscribe([this](const sdk::SdkConfiguration&) { Note("initialised"); });
    e.InterstitialLoaded.Subscribe(
        [this](const std::string&, const sdk::AdInfo&) { Note("i loaded"); });
    // Failure notes carry the error code, because the tests tell one kind of failure from another
    // by that number alone.
    e.InterstitialLoadFailed.Subscribe([this](const std::string&, const sdk::ErrorInfo& error) {
      Note("i failed " + std::to_string(error.Code));
    });
    e.InterstitialDisplayFailed.Subscribe(
        [this](const std::string&, const sdk::ErrorInfo& error, const sdk::AdInfo&) {
          Note("i display failed " + std::to_string(error.Code));
        });
    e.InterstitialDisplayed.Subscribe(
        [this](const std::string&, const sdk::AdInfo&) { Note("i displayed"); });
    e.InterstitialHidden.Subscribe(
        [this](const std::string&, const sdk::AdInfo&) { Note("i hidden"); });
    e.RewardedLoaded.Subscribe(
        [this](const std::string&, const sdk::AdInfo&) { Note("r loaded"); });
    e.RewardedLoadFailed.Subscribe([this](const std::string&, const sdk::ErrorInfo& error) {
      Note("r failed " + std::to_string(error.Code));
    });
    e.RewardedDisplayed.Subscribe(
        [this](const std::string&, const sdk::AdInfo&) { Note("r displayed"); });
    e.RewardedReceivedReward.Subscribe(
        [this](const std::string&, const sdk::Reward&, const sdk::AdInfo&) { Note("r reward"); });
    e.RewardedHidden.Subscribe(
        [this](const std::string&, const sdk::AdInfo&) { Note("r hidden"); });
    // One handler serves all three formats. An empty placement leaves the note ending in a space,
    // which is how the banner's notes read: "revenue banner ".
    auto revenue = [this](const std::string& unit, const sdk::AdInfo& info) {
      Revenues.push_back(info.Revenue);
      Note("revenue " + unit + " " + info.Placement);
    };
    e.InterstitialRevenuePaid.Subscribe(revenue);
    e.RewardedRevenuePaid.Subscribe(revenue);
    e.BannerRevenuePaid.Subscribe(revenue);
  }
  void Note(std::string what) { Notes.push_back(std::move(what)); }
  // Runs whole frames, 60 to the second: 0.4 s gives 24 frames and 5.1 s gives 306. Rounding to
  // the nearest count keeps a float product just under a whole number from losing a frame.
  void Seconds(float s) {
    for (int i = 0; i < std::lround(s * 60); ++i) runtime.Frame();
  }
  // Must follow Make. Two seconds of frames let the start-up finish, and clearing Notes drops the
  // "initialised" entry so that a test's own list starts empty. Revenues is left alone.
  void Initialise() {
    network->InitializeSdk();
    Seconds(2);
    ASSERT_TRUE(network->IsInitialized());
    Notes.clear();
  }
  // Returns a pointer into the stored snapshot, or null for an id the network does not list. Each
  // call to State or Unit overwrites that snapshot, so read the fields at once instead of keeping
  // the pointer.
  const sdk::TestAdUnitState* Unit(const std::string& id) {
    for (const auto& u : State().Units)
      if (u.Id == id) return &u;
    return nullptr;
  }
  // Keeps the snapshot in a member so that the returned reference and the pointers from Unit
  // outlive the call. The values do not follow the network until State is called again.
  const sdk::TestAdNetworkState& State() { return _state = network->State(); }
  // Searches the persistent scene's roots and passes true to take in inactive objects too, since
  // the view has to be found while the banner is still hidden.
  sdk::TestBannerView* BannerView() {
    for (const auto& root : runtime.Scenes().PersistentScene().Roots())
      if (auto* view = root->GetComponentInChildren<sdk::TestBannerView>(true)) return view;
    return nullptr;
  }

  testsupport::GameRuntime runtime;
  // Declared after the runtime, so it is destroyed first and the runtime is still there while the
  // network shuts down.
  std::unique_ptr<TestAdNetwork> network;
  std::vector<std::string> Notes;
  std::vector<double> Revenues;

 private:
  sdk::TestAdNetworkState _state;
};

TEST_F(NetworkWorld, LoadsTakeTheirLatencyAndFillAtTheFillRate) {
  Make("fill=1,latency=1");
  Initialise();
  EXPECT_EQ(State().CountryCode, "US") << "placed in the device's region";
  network->LoadInterstitial("inter");
  // 0.4 s is still under half of the 1 s latency, so the load must be pending. The next wait
  // brings the total to 1.6 s, by which time it must have arrived.
  Seconds(0.4f);
  EXPECT_FALSE(network->IsInterstitialReady("inter")) << "no load is quicker than half its latency";
  EXPECT_TRUE(Unit("inter")->Loading);
  Seconds(1.2f);
  EXPECT_TRUE(network->IsInterstitialReady("inter"));
  network->LoadInterstitial("inter");
  Seconds(2);
  EXPECT_EQ(Notes, (std::vector<std::string>{"i loaded"})) << "a loaded unit does not load again";
  EXPECT_EQ(Unit("inter")->Loads, 1);
}

TEST_F(NetworkWorld, UnfilledAndOfflineLoadsFailWithTheirCodesAndCountTheFailuresInARow) {
  Make("fill=0,latency=0.5,errors=204/500");
  Initialise();
  // Each pass waits 1 s for a load of 0.5 s latency, so one failure is in before the next request
  // and the six count as a row.
  for (int i = 0; i < 6; ++i) {
    network->LoadRewarded("video");
    Seconds(1);
  }
  EXPECT_EQ(Unit("video")->FailuresInRow, 6);
  ASSERT_EQ(Notes.size(), 6u);
  for (const std::string& note : Notes)
    EXPECT_TRUE(note == "r failed 204" || note == "r failed 500") << note;
  // The default seed of 1 makes the draws repeatable, so asking for at least one 500 among six
  // gives the same answer on every run.
  EXPECT_NE(std::count(Notes.begin(), Notes.end(), "r failed 500"), 0) << "codes drawn evenly";
  // The tuning lists only 204 and 500, so the -1009 below shows that an offline load takes its
  // code from elsewhere than the configured list.
  runtime.Reachability().Set(false);
  Notes.clear();
  network->LoadInterstitial("inter");
  Seconds(1);
  EXPECT_EQ(Notes, (std::vector<std::string>{"i failed -1009"}));
}

TEST_F(NetworkWorld, TheSameSeedDrawsTheSameRun) {
  // Plays 24 loads and writes F for a fill and - for a miss. A filled ad is shown and closed at
  // once, because a unit that stays loaded would ignore the next request and make no new draw.
  auto run = [this](std::uint32_t seed) {
    Make("fill=0.5,latency=0.2", seed);
    Initialise();
    std::string outcomes;
    for (int i = 0; i < 24; ++i) {
      network->LoadInterstitial("inter");
      Seconds(0.5f);
      outcomes += network->IsInterstitialReady("inter") ? 'F' : '-';
      if (network->IsInterstitialReady("inter")) {
        network->ShowInterstitial("inter", "p");
        Seconds(0.1f);
        // The overrides leave display-fail alone, so a show may fail and open no overlay; hence
        // the null check.
        if (auto* overlay = network->OpenOverlay()) overlay->CloseClicked.Invoke();
      }
    }
    // Destroys this network before the next run builds its own. Assignment in Make alone would
    // construct the new one while the old one still existed.
    network.reset();
    return outcomes;
  };
  const std::string first = run(7);
  EXPECT_EQ(run(7), first);
  EXPECT_NE(run(8), first);
  EXPECT_NE(first.find('F'), std::string::npos);
  EXPECT_NE(first.find('-'), std::string::npos);
}

TEST_F(NetworkWorld, ARewardedVideoEarnsItsRewardOnlyWhenPlayedToTheEnd) {
  Make("fill=1,latency=0.2,video-length=5,display-fail=0,revenue=0.01..0.02");
  Initialise();
  network->LoadRewarded("video");
  Seconds(0.5f);
  Notes.clear();
  network->ShowRewarded("video", "get_health");
  sdk::TestAdOverlay* overlay = network->OpenOverlay();
  ASSERT_NE(overlay, nullptr);
  EXPECT_TRUE(overlay->Closable()) << "a rewarded video can be closed at any time";
  // 4 s of a 5 s video: the impression is already paid on display, and only the reward is still to
  // come.
  Seconds(4);
  EXPECT_EQ(Notes, (std::vector<std::string>{"r displayed", "revenue video get_health"}));
  overlay->CloseClicked.Invoke();
  EXPECT_EQ(Notes.back(), "r hidden") << "closed early: no reward";
  EXPECT_EQ(network->OpenOverlay(), nullptr);
  EXPECT_FALSE(network->IsRewardedReady("video")) << "a shown ad is used up";

  Notes.clear();
  network->LoadRewarded("video");
  Seconds(0.5f);
  network->ShowRewarded("video", "get_health");
  // 5.1 s is 306 frames, just past the 300 that a 5 s video lasts, so closing now comes after the
  // reward.
  Seconds(5.1f);
  network->OpenOverlay()->CloseClicked.Invoke();
  EXPECT_EQ(Notes, (std::vector<std::string>{"r loaded", "r displayed", "revenue video get_health",
                                             "r reward", "r hidden"}));
  ASSERT_EQ(Revenues.size(), 2u);
  for (double revenue : Revenues) {
    EXPECT_GE(revenue, 0.01);
    EXPECT_LE(revenue, 0.02);
  }
  // The view that was closed early counts as well: both impressions are paid and both amounts are
  // in the network's total.
  EXPECT_EQ(Unit("video")->Impressions, 2);
  EXPECT_NEAR(State().Revenue, Revenues[0] + Revenues[1], 1e-9);
}

TEST_F(NetworkWorld, AnInterstitialClosesOnlyAfterItsTimeAndAFailedShowUsesTheAdUp) {
  Make("fill=1,latency=0.2,close-after=3,display-fail=0");
  Initialise();
  network->LoadInterstitial("inter");
  Seconds(0.5f);
  network->ShowInterstitial("inter", "ad_on_next_level");
  // Real time runs behind a frozen game: the interstitial stands over a time scale of 0.
  engine::Time::SetScale(0);
  sdk::TestAdOverlay* overlay = network->OpenOverlay();
  ASSERT_NE(overlay, nullptr);
  // At 2.5 s the 3 s wait is still running; the further 0.6 s makes 3.1 s and brings up the close
  // button.
  Seconds(2.5f);
  EXPECT_FALSE(overlay->Closable());
  EXPECT_FALSE(overlay->CloseButton()->GetObject().ActiveSelf());
  Seconds(0.6f);
  EXPECT_TRUE(overlay->Closable());
  EXPECT_TRUE(overlay->CloseButton()->GetObject().ActiveSelf());
  overlay->CloseClicked.Invoke();
  EXPECT_EQ(Notes.back(), "i hidden");

  // The first show used the ad up and no load followed, so this show has nothing to display. The
  // time scale is still 0 here and stays so for the rest of the test, the second network's start
  // and load included.
  network->ShowInterstitial("inter", "ad_on_next_level");
  Seconds(0.1f);
  EXPECT_EQ(Notes.back(), "i display failed -24") << "nothing loaded";
  // With display-fail=1 the load succeeds but the show fails. Its code, -23, differs from the -24
  // for a missing ad, and the loaded ad is gone afterwards.
  Make("fill=1,latency=0.2,display-fail=1");
  Initialise();
  network->LoadInterstitial("inter");
  Seconds(0.5f);
  network->ShowInterstitial("inter", "ad_on_next_level");
  Seconds(0.1f);
  EXPECT_EQ(Notes.back(), "i display failed -23");
  EXPECT_EQ(network->OpenOverlay(), nullptr);
  EXPECT_FALSE(network->IsInterstitialReady("inter"));
}

// The banner's screen is made, hidden, when the SDK starts; a banner shows only once created.
TEST_F(NetworkWorld, TheBannerEarnsAnImpressionPerRefreshWhileShown) {
  Make("fill=1,latency=0.2,banner-refresh=10");
  Initialise();
  sdk::TestBannerView* view = BannerView();
  ASSERT_NE(view, nullptr);
  EXPECT_FALSE(view->GetObject().ActiveInHierarchy());
  EXPECT_EQ(network->BannerHeight(), 0);
  // Showing before CreateBanner has no visible effect, so the test has to call ShowBanner again
  // after the banner is created.
  network->ShowBanner("banner");
  EXPECT_FALSE(view->GetObject().ActiveInHierarchy()) << "not created yet";
  network->CreateBanner("banner", sdk::BannerPosition::BottomCenter);
  network->SetBannerBackgroundColor("banner", {0, 0, 0, 1});
  network->ShowBanner("banner");
  EXPECT_TRUE(view->GetObject().ActiveInHierarchy());
  Seconds(1);
  EXPECT_TRUE(State().BannerShown);
  EXPECT_EQ(Unit("banner")->Impressions, 1);
  EXPECT_FLOAT_EQ(network->BannerHeight(), 50 * 540 / 360.0f) << "50 points of a 540 px screen";
  auto* label = view->GetObject().GetComponentInChildren<engine::Text>();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->GetText(), "TestNetwork test banner 1");
  EXPECT_TRUE(label->GetObject().ActiveInHierarchy());
  // The first impression came with the show, so 11 s in all passes one 10 s refresh and makes two
  // impressions.
  Seconds(10);
  EXPECT_EQ(Unit("banner")->Impressions, 2);
  EXPECT_EQ(label->GetText(), "TestNetwork test banner 2");
  network->HideBanner("banner");
  EXPECT_FALSE(view->GetObject().ActiveInHierarchy());
  // 25 s would hold two more 10 s refreshes if hiding did not stop them.
  Seconds(25);
  EXPECT_EQ(Unit("banner")->Impressions, 2) << "a hidden banner earns nothing";
  EXPECT_EQ(Notes, (std::vector<std::string>{"revenue banner ", "revenue banner "}));
}

// The bidder's answer, attached to a unit, wins its next load at the bid's price.
TEST_F(NetworkWorld, AWonBidFillsTheNextLoadAtItsPrice) {
  Make("fill=1,latency=0.2");
  Initialise();
  sdk::TestHeaderBidder& bidder = network->Bidder();
  std::string error;
  // A return of 0 means that the request was refused and the reason is in error. After Initialize
  // the same request returns a positive number and its answer comes later through the callback.
  EXPECT_EQ(bidder.RequestBid({sdk::BidFormat::Video, "slot", 320, 480}, {}, {}, error), 0);
  EXPECT_EQ(error, "the bidder is not initialised");
  bidder.Initialize("app");
  sdk::BidResponse won;
  ASSERT_GT(bidder.RequestBid(
                {sdk::BidFormat::Video, "slot", 320, 480},
                [&](const sdk::BidResponse& response) { won = response; }, {}, error),
            0);
  Seconds(0.5f);
  ASSERT_GT(won.Price, 0);
  // The payload has to be attached before the load that it is meant to win.
  network->SetRewardedExtraParameter("video", sdk::BidResponseKey, won.Payload);
  EXPECT_TRUE(Unit("video")->BidAttached);
  network->LoadRewarded("video");
  Seconds(0.5f);
  network->ShowRewarded("video", "p");
  Seconds(0.1f);
  ASSERT_EQ(Revenues.size(), 1u);
  EXPECT_NEAR(Revenues[0], won.Price, 1e-6);
}

TEST(TestAdNetworkTuningTest, OverridesApplyWholeOrNotAtAll) {
  struct Case {
    const char* Overrides;
    const char* Problem;
  };
  const Case cases[] = {
      {"fill=0.8,latency=1.5,display-fail=0.05", ""},
      {"errors=204/-1/500,revenue=0.01..0.2,country=DE", ""},
      {"revenue=0.05", ""},
      {"fill=1.5", "fill must be between 0 and 1"},
      {"latency=-1", "latency must be 0 or more seconds"},
      {"revenue=0.2..0.1", "revenue must be MIN..MAX with 0 <= MIN <= MAX"},
      {"fill", "bad value for fill"},
      {"fill=lots", "bad value for fill"},
      {"speed=2", "unknown setting 'speed'"},
      {"fill=0.5,,latency=1", "unknown setting ''"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Overrides);
    sdk::TestAdNetworkTuning tuning;
    EXPECT_EQ(tuning.Apply(c.Overrides), c.Problem);
    if (*c.Problem) {
      EXPECT_FLOAT_EQ(tuning.Fill, sdk::TestAdNetworkTuning{}.Fill);
    }
  }
  sdk::TestAdNetworkTuning tuning;
  ASSERT_EQ(tuning.Apply("fill=0.8,errors=1/2,revenue=0.01..0.2"), "");
  EXPECT_FLOAT_EQ(tuning.Fill, 0.8f);
  EXPECT_EQ(tuning.ErrorCodes, (std::vector<int>{1, 2}));
  EXPECT_FLOAT_EQ(tuning.RevenueMax, 0.2f);
}

// A Fill of 3 lies outside 0 to 1. The asset still loads, with the default Fill in place of the
// authored one, and the log names the file and the problem in a single line.
TEST(TestAdNetworkTuningTest, AnAssetOutOfRangeIsNamedOnceAndPlaysTheDefaults) {
  testsupport::TempDir dir;
  std::ofstream(dir / "net.json")
      << R"({ "kind": "config", "type": "TestAdNetworkSettings", "Tuning": { "Fill": 3 } })";
  testsupport::TestRuntimeOptions options;
  options.Assets = dir.Path();
  testsupport::TestRuntime runtime(options);
  sdk::RegisterSdkTypes(engine::TypeRegistry::Instance());
  engine::LogCapture log;
  auto settings = engine::AssetDatabase::Load<sdk::TestAdNetworkSettings>("net.json");
  ASSERT_TRUE(settings);
  EXPECT_FLOAT_EQ(settings->Tuning.Fill, sdk::TestAdNetworkTuning{}.Fill);
  EXPECT_EQ(log.Count("Asset net.json: Tuning: fill must be between 0 and 1; using the defaults"),
            1);
}

}  // namespace
