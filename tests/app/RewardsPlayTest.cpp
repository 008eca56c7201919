#include <gtest/gtest.h>

#include <set>

#include "PlayFixture.h"
#include "economy/inventory/PlayerInventory.h"
#include "economy/rewards/ChestsProgression.h"
#include "engine/ui/Text.h"
#include "ui/boxreward/BoxRewardUI.h"
#include "ui/dailyreward/DailyReward.h"
#include "ui/rewards/ChestsPanel.h"

namespace {

using bridge::CalendarDate;
using gameui::DailyReward;
using UICoreECS::MainScreens;
using UICoreECS::RoundCompletedScreens;

constexpr CalendarDate kMonday{2024, 3, 4};

CalendarDate Plus(int days) {
  CalendarDate d = kMonday;
  d.Day += days;
  return d;
}

// The real game headless, launched again and again on chosen dates, played by the test's
// finger or by the bot. Rewards are granted at once (--no-ads): these plays are about what the
// rewards give; the ad network's own plays are in AdsPlayTest.
class RewardsPlay : public playtest::PlayRound {
 protected:
  void Launch(CalendarDate date, bool bot = false) {
    Boot([&](app::CommandLine& cl) {
      cl.Date = date;
      cl.Autoplay = bot;
      cl.AimError = 0;  // The rewards' path, not the player's skill.
      cl.NoAds = true;
    });
    ASSERT_TRUE(Until([&] { return ScreenActive(MainScreens::TTS); }));
  }
  DailyReward& Daily() {
    for (const auto& root : host->Runtime().Scenes().ActiveScene()->Roots())
      if (auto* daily = root->GetComponentInChildren<DailyReward>(true)) return *daily;
    ADD_FAILURE() << "no daily reward in the game scene";
    std::abort();
  }
  void Press(engine::Button* button) {
    ASSERT_TRUE(button && button->GetObject().ActiveInHierarchy() && button->IsInteractable());
    TapObject(button->GetObject());
  }
  template <class T>
  std::shared_ptr<T> Project() {
    return core::ProjectContainer::Instance()->Component<T>();
  }
  int Keys() { return Project<economy::ChestsProgression>()->CollectedKeys(); }
  engine::Object* ChestsScreen() {
    ecs::World* w = host->World();
    for (ecs::Entity e : w->Filter<ecs::Inc<UICoreECS::UIScreen>>()) {
      const auto& s = w->Get<UICoreECS::UIScreen>(e);
      if (s.Is(RoundCompletedScreens::Chests) && s.Screen) return &s.Screen->GetObject();
    }
    return nullptr;
  }
  // Writes stored values as an earlier run would have left them.
  void Store(const std::function<void(engine::PrefsStore&)>& write) {
    engine::PrefsStore store(data / engine::PrefsStore::FileName);
    write(store);
    ASSERT_TRUE(store.Save());
  }
};

TEST_F(RewardsPlay, TheCalendarOffersADayPerNewDateAndItsKeysOpenTheChestsBehindIt) {
  Launch(kMonday);
  EXPECT_FALSE(Daily().IsOpen()) << "a first run offers nothing";

  Launch(kMonday);
  ASSERT_TRUE(Daily().IsOpen());
  EXPECT_EQ(Daily().NextDay(), 0);
  Press(Daily().ClaimButton());
  EXPECT_EQ(Wallets().Player().Amount(), 200);
  Frames(200);
  Press(Daily().NoThanksButton());
  EXPECT_FALSE(Daily().IsOpen());

  Launch(kMonday);
  EXPECT_FALSE(Daily().IsOpen()) << "claimed today";
  EXPECT_EQ(Wallets().Player().Amount(), 200);

  Launch(Plus(1));
  ASSERT_TRUE(Daily().IsOpen());
  EXPECT_EQ(Daily().NextDay(), 1);
  Press(Daily().CloseButton());

  Launch(Plus(8));
  ASSERT_TRUE(Daily().IsOpen()) << "a week away keeps day 1";
  EXPECT_EQ(Daily().NextDay(), 1);
  EXPECT_EQ(Daily().DaysUnlocked(), 2);

  // The keys day: three keys, the chests screen comes up behind the calendar.
  Press(Daily().ClaimButton());
  ASSERT_TRUE(Until([&] { return ScreenActive(RoundCompletedScreens::Chests); }, 30));
  Frames(10);
  EXPECT_EQ(Keys(), 3);
  engine::Object& chests = *ChestsScreen();
  EXPECT_FALSE(chests.FindChild("Card")->ActiveSelf()) << "waiting behind the calendar";
  Frames(200);
  Press(Daily().NoThanksButton());
  Frames(2);
  ASSERT_TRUE(chests.FindChild("Card")->ActiveSelf());
  auto* panel = chests.GetComponent<gameui::ChestsPanel>();
  for (int i : {0, 4, 8}) {
    TapObject(panel->Chests()[i]->GetObject());
    EXPECT_TRUE(panel->Chests()[i]->IsOpened) << i;
  }
  EXPECT_EQ(Keys(), 0);
  const int coins = Wallets().Player().Amount();
  EXPECT_GE(coins, 200 + 3 * 100);
  Frames(150);
  Press(panel->NoThanksButton());
  Frames(2);
  EXPECT_FALSE(ScreenActive(RoundCompletedScreens::Chests));
  EXPECT_TRUE(ScreenActive(MainScreens::TTS));
  TapObject(*Control(MainScreens::TTS, {}));
  EXPECT_TRUE(Until([&] { return Count<game::GamePlayState>() == 1; }, 30)) << "play goes on";

  // The claims, the coins and the spent keys are kept.
  Launch(Plus(8));
  EXPECT_FALSE(Daily().IsOpen());
  EXPECT_EQ(Wallets().Player().Amount(), coins);
  EXPECT_EQ(Keys(), 0);
}

TEST_F(RewardsPlay, TheSpecialBallsComeBackAtEachStartAndMjolnirIsShot) {
  Store([](engine::PrefsStore& prefs) {
    prefs.SetInt(DailyReward::NumberOfRewardKey, 7);
    for (int d = 0; d < 7; ++d) prefs.SetInt(DailyReward::RewardKey(d), 1);
    prefs.SetString(DailyReward::LastEntryKey, DailyReward::FormatDate(kMonday));
  });
  for (int launch = 0; launch < 2; ++launch) {
    SCOPED_TRACE(launch);
    Launch(Plus(launch));
    auto inventory = Project<economy::PlayerInventory>();
    auto balls = Project<economy::BulletsGroup>();
    ASSERT_EQ(balls->Bullets.size(), balls->bullets.size() + 2);
    const economy::BulletData& mjolnir = balls->Bullets.back();
    EXPECT_EQ(mjolnir.View->Name(), "MjolnirBall");
    EXPECT_EQ(inventory->SelectedBulletID, mjolnir.ID);
    EXPECT_EQ(std::count(inventory->PurchasedBullets.begin(), inventory->PurchasedBullets.end(),
                         mjolnir.ID),
              1);
  }
  StartAndShoot(0, 60);
  ecs::World& w = *host->World();
  ecs::Entity ball = w.Filter<ecs::Inc<game::Bullet>>().First();
  ASSERT_TRUE(w.IsAlive(ball));
  EXPECT_NE(w.Get<game::Bullet>(ball).View->GetObject().Name().find("Mjolnir"), std::string::npos);
}

// The bot touches the screen as a player: it wins levels, takes the gift box's offers and the
// full box, hits key holders, opens chests while keys last and moves on.
TEST_F(RewardsPlay, WinsFillTheGiftBoxUntilItOpensAndThreeKeysOpenChestsWithTheEpicBallOnce) {
  // A second start.
  Store([](engine::PrefsStore& prefs) { prefs.SetInt(DailyReward::NumberOfRewardKey, 1); });
  testing::internal::CaptureStdout();
  Launch(kMonday, true);
  std::set<std::string> fills;
  bool boxOpened = false, chestsShown = false;
  int keysBeforeChests = 0;
  auto inventory = Project<economy::PlayerInventory>();
  const std::int32_t epic = 2;  // The first chest screen's guaranteed ball.
  for (int frame = 0; frame < 12000 && Progression().CurrentLevel < 11; ++frame) {
    host->Frame();
    if (engine::Object* box = Control(RoundCompletedScreens::GiftBox, {"Card", "Bar", "Percent"}))
      fills.insert(box->GetComponent<engine::Text>()->GetText());
    if (engine::Object* screen = Control(RoundCompletedScreens::GiftBox, {}))
      boxOpened |=
          screen->GetComponentInChildren<gameui::BoxRewardUI>(true)->GetObject().ActiveSelf();
    if (!chestsShown && ScreenActive(RoundCompletedScreens::Chests)) {
      chestsShown = true;
      keysBeforeChests = Keys();
    }
  }
  const std::string report = testing::internal::GetCapturedStdout();
  EXPECT_EQ(Progression().CurrentLevel, 11);
  EXPECT_NE(report.find("daily reward: claimed day 0"), std::string::npos) << report;
  // Each round's line says what it brought in.
  const std::string first = report.substr(report.find("level  1 "));
  EXPECT_NE(first.substr(0, first.find('\n')).find("coins +500  keys 0"), std::string::npos)
      << report;
  EXPECT_NE(report.find("keys 1"), std::string::npos) << report;
  EXPECT_NE(report.find(" AreaDamageBall"), std::string::npos) << report;
  EXPECT_TRUE(fills.count("50%") && fills.count("100%")) << "the first two wins fill the box";
  EXPECT_TRUE(boxOpened);
  ASSERT_TRUE(chestsShown);
  EXPECT_GE(keysBeforeChests, 3);
  EXPECT_EQ(
      std::count(inventory->PurchasedBullets.begin(), inventory->PurchasedBullets.end(), epic), 1);

  // Everything won is kept for the next launch.
  const int level = Progression().CurrentLevel, coins = Wallets().Player().Amount(), keys = Keys();
  const auto balls = inventory->PurchasedBullets;
  const auto slingshots = inventory->PurchasedSlingshots;
  // A box filled by the last win but not yet opened empties when the next level starts.
  const auto rewards = Project<economy::PlayerRewardGroup>();
  const float box = rewards->GiftBoxProgress > economy::PlayerRewardGroup::FullGiftBoxProgress
                        ? 0
                        : rewards->GiftBoxProgress;
  Launch(kMonday);
  EXPECT_EQ(Progression().CurrentLevel, level);
  EXPECT_EQ(Wallets().Player().Amount(), coins);
  EXPECT_EQ(Keys(), keys);
  EXPECT_EQ(Project<economy::PlayerInventory>()->PurchasedBullets, balls);
  EXPECT_EQ(Project<economy::PlayerInventory>()->PurchasedSlingshots, slingshots);
  EXPECT_FLOAT_EQ(Project<economy::PlayerRewardGroup>()->GiftBoxProgress, box);
}

}  // namespace
