/*
 * Whole rounds are played headless against the test ad network to see how ads, connectivity and
 * consent steer the game. A test sets remote values first where it needs them, then launches with
 * an ad script, and moves on by waiting for a screen, an overlay or a state within a limit of
 * frames. Outcomes are read from the game's state and from the captured log, which holds the
 * analytics lines. Two tests hand the play over to a bot, and the last ones change the network or
 * the region between or during starts.
 */
#include <gtest/gtest.h>

#include "AdsFixture.h"
#include "ItemsPlay.h"
#include "app/autoplay/AutoPlayer.h"
#include "engine/core/Time.h"
#include "services/connectivity/ConnectionCheck.h"
#include "ui/dailyreward/DailyReward.h"

namespace {

using playtest::AdsPlay;
using UICoreECS::MainScreens;
using UICoreECS::RoundCompletedScreens;

TEST_F(AdsPlay, ARewardedVideoGivesItsBallsOnlyWhenWatchedToTheEnd) {
  Remote("\"level_balls\": 1");
  Launch("fill=1,display-fail=0,video-length=3");
  FailTheRound();
  Frames(60);
  ASSERT_TRUE(Ads().RewardedAvailable());
  TapControl(MainScreens::GetBalls, {"GetBalls"});
  ASSERT_NE(Overlay(), nullptr);
  EXPECT_EQ(Overlay()->Format(), sdk::TestAdFormat::Rewarded);
  // About one second into a three-second video, so this close comes before the end and must count
  // as canceled.
  Frames(60);
  TapClose();
  EXPECT_EQ(Overlay(), nullptr);
  Frames(10);
  EXPECT_TRUE(ScreenActive(MainScreens::GetBalls)) << "closed early: no balls";
  EXPECT_TRUE(log.Contains("result=canceled"));

  // The closed ad is used up, so the offer can be tapped again only after another one has loaded.
  ASSERT_TRUE(Until([&] { return Ads().RewardedAvailable(); }, 240));
  TapControl(MainScreens::GetBalls, {"GetBalls"});
  ASSERT_TRUE(Until([&] { return Overlay() && Overlay()->PlayedToTheEnd(); }, 240));
  TapClose();
  ASSERT_TRUE(Until([&] { return Count<game::GamePlayState>() == 1; }, 30));
  // The round's only ball was shot, so the three now shown come from the reward.
  EXPECT_EQ(Balls(), "3");
  // Counted over both attempts: the canceled video must not have added a reward.
  EXPECT_EQ(log.Count("Rewarded ad received reward"), 1);
  EXPECT_EQ(log.Count("VideoAdsWatch adType=rewarded adPlacement=get_health result=watched"), 1);
}

// With the pacing at 0 s the next level change shows an interstitial: game time stands while
// it plays and runs again once the player closes it.
TEST_F(AdsPlay, AnInterstitialFreezesTheGameUntilThePlayerClosesIt) {
  Remote("\"inter_timer\": 0");
  Launch("fill=1,display-fail=0,close-after=2");
  WinLevelOne();
  ASSERT_TRUE(Until([&] { return Overlay() != nullptr; }, 60));
  EXPECT_EQ(Overlay()->Format(), sdk::TestAdFormat::Interstitial);
  EXPECT_EQ(engine::Time::Scale(), 0);
  // Taken while the ad is open. Frames keep running below and the ad's close delay keeps counting,
  // but this game time must not move.
  const float frozenAt = engine::Time::Seconds();
  Frames(60);
  EXPECT_FALSE(Overlay()->Closable());
  EXPECT_EQ(engine::Time::Seconds(), frozenAt);
  // One of the two seconds has passed, so 90 frames leave some slack for the other.
  ASSERT_TRUE(Until([&] { return Overlay()->Closable(); }, 90));
  TapClose();
  EXPECT_EQ(engine::Time::Scale(), 1);
  Frames(30);
  // 30 frames at normal scale are about 0.5 s; the 0.4 leaves room for rounding.
  EXPECT_GT(engine::Time::Seconds(), frozenAt + 0.4f);
  ASSERT_TRUE(Until([&] { return ScreenActive(MainScreens::TTS); }, 240));
  TapControl(MainScreens::TTS, {});
  EXPECT_TRUE(Until([&] { return Count<game::GamePlayState>() == 1; }, 30)) << "play goes on";
}

TEST_F(AdsPlay, WithoutFillEveryOfferIsUnavailableAndTheGameGoesOn) {
  Remote("\"level_balls\": 1, \"inter_timer\": 0");
  Launch("fill=0");
  FailTheRound();
  // Gives the load attempts three seconds to fail before the offer is tapped.
  Frames(3 * 60);
  TapControl(MainScreens::GetBalls, {"GetBalls"});
  EXPECT_EQ(Overlay(), nullptr);
  EXPECT_TRUE(log.Contains(
      "Analytics: VideoAdAvailable adType=rewarded adPlacement=get_health available=false"));
  TapControl(MainScreens::GetBalls, {"NoThanks"});
  ASSERT_TRUE(Until([&] { return ScreenActive(RoundCompletedScreens::EmptyScreen); }, 840));
  Frames(30);
  TapControl(RoundCompletedScreens::EmptyScreen, {"Continue"});
  ASSERT_TRUE(Until([&] { return ScreenActive(MainScreens::TTS); }, 240));
  EXPECT_GE(log.Count("Analytics: VideoAdAvailable adType=interstitial "
                      "adPlacement=ad_on_next_level available=false"),
            2);
  EXPECT_TRUE(log.Contains("Interstitial failed to load with error code: 204"));
  // Units are recorded even though nothing was filled, so this shows that loading was really
  // tried.
  EXPECT_GE(Network().State().Units.size(), 2u);
}

// The bot takes over while an interstitial plays: it closes the ad only once it may, and the
// game's time runs again; then it wins on, watching every rewarded video to the end.
TEST_F(AdsPlay, TheBotClosesAnInterstitialOnceItMayAndWatchesRewardedVideosToTheEnd) {
  Remote("\"inter_timer\": 0");
  Launch("fill=1,display-fail=0,close-after=2,video-length=2");
  auto hand = std::make_unique<itemstest::BotHand>(*host);
  // The reference is taken before the pointer is moved into the host; the move changes the owner,
  // not the object's address, so the test can still switch the bot on.
  itemstest::BotHand& bot = *hand;
  host->AddInputBackend(std::move(hand));
  WinLevelOne();
  ASSERT_TRUE(Until([&] { return Overlay() != nullptr; }, 60));
  ASSERT_EQ(Overlay()->Format(), sdk::TestAdFormat::Interstitial);
  // Whatever is printed while the bot plays is captured and dropped at GetCapturedStdout.
  testing::internal::CaptureStdout();
  // Switched on only now, because the test's own finger played level one and the ad must already
  // be open.
  bot.Playing = true;
  const int rewardsBefore = log.Count("Rewarded ad received reward");
  bool closableSeen = false;
  ASSERT_TRUE(Until(
      [&] {
        // Looked at on each poll before the overlay is tested for null. A bot that closed too
        // early would make the overlay vanish without this ever becoming true.
        if (Overlay() && Overlay()->Closable()) closableSeen = true;
        return Overlay() == nullptr;
      },
      240));
  EXPECT_TRUE(closableSeen) << "the bot closed the interstitial before it could be closed";
  EXPECT_EQ(log.Count("Interstitial dismissed"), 1);
  EXPECT_EQ(engine::Time::Scale(), 1);
  const float closedAt = engine::Time::Seconds();
  EXPECT_TRUE(Until([&] { return Progression().CurrentLevel >= 3; }, 6000));
  testing::internal::GetCapturedStdout();
  EXPECT_GT(engine::Time::Seconds(), closedAt + 1);
  EXPECT_GT(log.Count("Rewarded ad received reward"), rewardsBefore);
  EXPECT_FALSE(log.Contains("result=canceled")) << "the bot closed a video before its end";
}

// The bot, offered nothing, plays on without the offers.
TEST_F(AdsPlay, TheBotWinsOnWithoutFill) {
  testing::internal::CaptureStdout();
  Launch("fill=0", [](app::CommandLine& cl) { cl.Autoplay = true; });
  ASSERT_TRUE(Until([&] { return ScreenActive(MainScreens::TTS); }));
  EXPECT_TRUE(Until([&] { return Progression().CurrentLevel >= 3; }, 6000));
  testing::internal::GetCapturedStdout();
  // Equal numbers mean that no finished round was lost.
  EXPECT_EQ(host->Bot()->Wins(), static_cast<int>(host->Bot()->Results().size()));
}

// The device loses its network in the middle of a level: nothing blocks until the game moves
// to the next level, which waits until the network is back.
TEST_F(AdsPlay, OfflineTheNextLevelChangeBlocksUntilTheNetworkIsBack) {
  Launch("fill=1");
  ASSERT_TRUE(Until([&] { return ScreenActive(MainScreens::TTS); }));
  services::ConnectionCheck* check = services::ConnectionCheck::InLoadedScenes();
  ASSERT_NE(check, nullptr);
  EXPECT_EQ(check->Type(), services::ConnectionCheckType::ReachabilityCheckBetweenLevels);
  // Cut after the start screen is up and before the shot, so the network is lost while the level
  // is still being played.
  network->Set(false);
  StartAndShoot(0, 60);
  ASSERT_TRUE(Until([&] { return Count<game::RoundCompletedState>() == 1; }, 360));
  Frames(60);
  EXPECT_FALSE(check->Blocking()) << "nothing blocks mid-level";
  WalkTheRewards();
  ASSERT_TRUE(Until([&] { return check->Blocking(); }, 240));
  ASSERT_TRUE(Until([&] { return ScreenActive(MainScreens::TTS); }, 240));
  // This tap would normally start the round; with the window blocking, the state count below must
  // stay at 0.
  TapControl(MainScreens::TTS, {});
  Frames(30);
  EXPECT_EQ(Count<game::GamePlayState>(), 0) << "the window takes the tap";
  network->Set(true);
  // A single frame has to be enough for the check to notice the network and unblock, after which
  // the same tap starts the round.
  host->Frame();
  EXPECT_FALSE(check->Blocking());
  TapControl(MainScreens::TTS, {});
  EXPECT_TRUE(Until([&] { return Count<game::GamePlayState>() == 1; }, 30));
}

TEST_F(AdsPlay, LaunchedOfflineTheFirstLevelWaitsForTheNetwork) {
  Launch("fill=1", [](app::CommandLine& cl) { cl.Offline = true; });
  ASSERT_TRUE(Until([&] { return ScreenActive(MainScreens::TTS); }));
  services::ConnectionCheck* check = services::ConnectionCheck::InLoadedScenes();
  ASSERT_TRUE(check && check->Blocking());
  // Leaves five seconds for an interstitial load to be tried and to fail, so that its error is in
  // the log.
  Frames(5 * 60);
  EXPECT_TRUE(log.Contains("Interstitial failed to load with error code: -1009"));
  network->Set(true);
  host->Frame();
  EXPECT_FALSE(check->Blocking());
}

TEST_F(AdsPlay, InARegionThatAsksConsentNoAdLoadsUntilThePlayerAccepts) {
  // Launch sets the region to US first and runs this function afterwards, so DE wins.
  Launch("fill=1", [](app::CommandLine& cl) { cl.Region = "DE"; });
  ASSERT_TRUE(Until([&] { return gameui::PrivacyPolicyWindow::FindShown() != nullptr; }, 240));
  // Waits well beyond a normal load, so that an empty unit list means loading is held back and not
  // just slow.
  Frames(5 * 60);
  EXPECT_TRUE(Network().State().Units.empty()) << "no ad loads before consent";
  EXPECT_FALSE(Ads().RewardedAvailable());
  EXPECT_TRUE(log.Contains("Region: DE"));
  TapObject(gameui::PrivacyPolicyWindow::FindShown()->AcceptButton()->GetObject());
  EXPECT_EQ(gameui::PrivacyPolicyWindow::FindShown(), nullptr);
  EXPECT_TRUE(Network().HasUserConsent());
  EXPECT_TRUE(Until([&] { return Ads().RewardedAvailable(); }, 300));
}

// The calendar a second start offers waits behind the consent window until it is accepted;
// consent once given is remembered, so a later start in the same region asks nothing.
TEST_F(AdsPlay, TheDailyCalendarWaitsForConsentWhichIsAskedOnce) {
  // Searches the active scene anew on each call, since the test starts the game three times and a
  // pointer kept from one start would not belong to the next. Gives null while there is no scene
  // or no calendar.
  auto daily = [&]() -> gameui::DailyReward* {
    engine::Scene* scene = host->Runtime().Scenes().ActiveScene();
    if (!scene) return nullptr;
    for (const auto& root : scene->Roots())
      if (auto* d = root->GetComponentInChildren<gameui::DailyReward>(true)) return d;
    return nullptr;
  };
  auto consentShown = [] { return gameui::PrivacyPolicyWindow::FindShown() != nullptr; };
  // This start makes the next one a second start, which is when the calendar is offered.
  Launch("fill=1");
  ASSERT_TRUE(Until([&] { return ScreenActive(MainScreens::TTS); }));
  Frames(3 * 60);
  EXPECT_FALSE(consentShown()) << "US asks nothing";

  Launch("fill=1", [](app::CommandLine& cl) { cl.Region = "DE"; });
  ASSERT_TRUE(Until(consentShown, 240));
  // Two seconds in which the calendar could wrongly open on top of the consent window.
  Frames(2 * 60);
  auto calendarOpen = [&] { return daily() && daily()->IsOpen(); };
  EXPECT_FALSE(calendarOpen()) << "the calendar opened over the consent window";
  TapObject(gameui::PrivacyPolicyWindow::FindShown()->AcceptButton()->GetObject());
  EXPECT_TRUE(Until(calendarOpen, 120));

  Launch("fill=1", [](app::CommandLine& cl) { cl.Region = "DE"; });
  ASSERT_TRUE(Until([&] { return ScreenActive(MainScreens::TTS); }));
  // Ads becoming available without a tap on Accept shows that the earlier consent was kept.
  EXPECT_TRUE(Until([&] { return Ads().RewardedAvailable(); }, 300));
  EXPECT_FALSE(consentShown());
}

}  // namespace
