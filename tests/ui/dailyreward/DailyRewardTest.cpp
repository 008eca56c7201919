#include <gtest/gtest.h>

#include "bridge/BridgeTypes.h"
#include "bridge/time/LocalClock.h"
#include "engine/assets/Instantiate.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/platform/PrefsStore.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/Canvas.h"
#include "game/GameTypes.h"
#include "ui/dailyreward/DailyReward.h"
#include "ui/rewards/ChestsPanel.h"
#include "ui/rewards/RewardsFixture.h"

namespace rewardstest {
namespace {

using bridge::CalendarDate;
using gameui::DailyReward;
using UICoreECS::Layers;
using UICoreECS::RoundCompletedScreens;

constexpr CalendarDate kMonday{2024, 3, 4};

CalendarDate Plus(CalendarDate d, int days) {
  d.Day += days;  // Test dates stay inside March.
  return d;
}

// The shipped calendar on a canvas of its own over the reward screens; a launch makes a new
// calendar on the given date, the preference store read back from disk and the ball catalogue
// rebuilt, as a new run of the game has them.
class DailyTest : public RewardsWorld {
 protected:
  // The special balls are real ball prefabs.
  DailyTest() {
    auto& r = engine::TypeRegistry::Instance();
    engine::RegisterPhysicsTypes(r);
    engine::RegisterRenderTypes(r);
    bridge::RegisterBridgeTypes(r);
    game::RegisterGameTypes(r);
  }
  ~DailyTest() override { bridge::LocalClock::SetToday(std::nullopt); }

  DailyReward& Launch(CalendarDate date) {
    if (_daily) engine::Destroy(&_daily->GetObject());
    if (_canvas) engine::Destroy(_canvas);
    Frame();
    Relaunch();
    balls->Bullets = balls->bullets;
    inventory->Load();
    bridge::LocalClock::SetToday(date);
    _canvas = engine::Object::Create("Daily Canvas");
    _canvas->AddComponent<engine::RectTransform>();
    _canvas->AddComponent<engine::Canvas>().SortOrder = 10;
    auto prefab = engine::AssetDatabase::Load<engine::Prefab>("screens/daily_reward.json");
    EXPECT_TRUE(prefab);
    _daily = engine::Instantiate(*prefab, &_canvas->GetTransform())->GetComponent<DailyReward>();
    Frame();
    return *_daily;
  }
  void Press(engine::Button* button) {
    ASSERT_TRUE(Pressable(button));
    Tap(button->GetObject());
  }
  std::string Taken() {
    return _daily->GetObject()
        .FindChild("Taken")
        ->GetComponentInChildren<engine::Text>()
        ->GetText();
  }

  engine::Object* _canvas = nullptr;
  DailyReward* _daily = nullptr;
};

TEST_F(DailyTest, DatesAreStoredMonthDayAndYear) {
  EXPECT_EQ(DailyReward::FormatDate({2024, 3, 4}), "03-04-2024");
  EXPECT_EQ(DailyReward::FormatDate({987, 12, 31}), "12-31-987");
  EXPECT_EQ(DailyReward::FormatDate({10001, 1, 9}), "01-09-10001");
}

// One launch of the game: its date, whether the player claims, and what the calendar shows.
struct LaunchCase {
  int day;  // Days after the first Monday.
  bool claim;
  bool open;
  int offered;  // The day the claim button claims, when open.
  int unlocked;
};

TEST_F(DailyTest, DaysUnlockOnePerNewDateAfterAClaimAndWaitWhileUnclaimed) {
  const LaunchCase launches[] = {
      {0, false, false, 0, 0},  // A first run offers nothing.
      {0, true, true, 0, 1},    // The second, the same day, offers day 0.
      {0, false, false, 0, 1},  // Claimed today: nothing until tomorrow.
      {1, false, true, 1, 2},   // Tuesday: day 1, left unclaimed.
      {2, false, true, 1, 2},   // A week away keeps day 1 and unlocks nothing more.
      {8, false, true, 1, 2},  {8, true, true, 1, 2},
      {7, false, true, 2, 3},  // Any other date counts as new, backwards too.
  };
  for (const LaunchCase& l : launches) {
    SCOPED_TRACE("day " + std::to_string(l.day) + (l.claim ? " claiming" : ""));
    DailyReward& daily = Launch(Plus(kMonday, l.day));
    EXPECT_EQ(daily.IsOpen(), l.open);
    EXPECT_EQ(daily.DaysUnlocked(), l.unlocked);
    if (l.open) {
      EXPECT_EQ(daily.NextDay(), l.offered);
    }
    EXPECT_GE(OnDisk()->GetInt(DailyReward::NumberOfRewardKey), 1);
    if (!l.claim) continue;
    Press(daily.ClaimButton());
    EXPECT_EQ(OnDisk()->GetInt(DailyReward::RewardKey(l.offered)), 1);
    EXPECT_EQ(OnDisk()->GetString(DailyReward::LastEntryKey),
              DailyReward::FormatDate(Plus(kMonday, l.day)));
    Frame(30);
  }
  EXPECT_EQ(log.Count("Analytics: DailyReward number=0"), 1);
  EXPECT_EQ(log.Count("Analytics: DailyReward number=1"), 1);
}

TEST_F(DailyTest, ACoinsDayPaysShowsItsCountAndStaysOpenForASecondClaimForAnAd) {
  Launch(kMonday);
  DailyReward& daily = Launch(kMonday);
  Press(daily.ClaimButton());
  EXPECT_EQ(wallets->Player().Amount(), 200);
  EXPECT_EQ(Taken(), "+200");
  daily.Claim();  // A claim with nothing left to claim grants nothing.
  EXPECT_EQ(wallets->Player().Amount(), 200);
  Frame(25);  // The 3 s thanks.
  EXPECT_TRUE(daily.IsOpen());
  EXPECT_FALSE(Pressable(daily.ClaimButton()));
  Press(daily.SecondClaimButton());
  EXPECT_FALSE(Pressable(daily.SecondClaimButton())) << "one second claim";
  Frame();
  EXPECT_EQ(wallets->Player().Amount(), 400);
  EXPECT_EQ(AdOffers("get_coins_daily_reward", true), 1);
  Frame(27);  // The thanks again, then the calendar closes.
  EXPECT_FALSE(daily.IsOpen());
}

TEST_F(DailyTest, TheKeysDayOpensTheChestsBehindTheCalendarUntilItCloses) {
  engine::Prefs::SetInt(DailyReward::NumberOfRewardKey, 2);
  engine::Prefs::SetInt(DailyReward::RewardKey(0), 1);
  engine::Prefs::Save();
  DailyReward& daily = Launch(Plus(kMonday, 1));
  ASSERT_EQ(daily.NextDay(), 1);
  Press(daily.ClaimButton());
  Frame(3);
  EXPECT_EQ(chests->CollectedKeys(), 3);
  EXPECT_EQ(AdOffers("get_additional_keys_daily_reward", true), 0);
  engine::Object* screen =
      ScreenObject(Layers::RoundCompletedSequence, RoundCompletedScreens::Chests);
  ASSERT_TRUE(screen && screen->ActiveInHierarchy());
  // The calendar's backdrop goes first under the chests; the chests' own parts wait.
  ASSERT_FALSE(screen->Children().empty());
  EXPECT_EQ(screen->Children()[0]->Name(), "Back");
  for (size_t i = 1; i < screen->Children().size(); ++i)
    EXPECT_FALSE(screen->Children()[i]->ActiveSelf()) << screen->Children()[i]->Name();
  Frame(25);
  Press(daily.NoThanksButton());
  Frame();
  EXPECT_FALSE(daily.IsOpen());
  EXPECT_TRUE(screen->FindChild("Card")->ActiveSelf());
  // Leaving the chests takes the lent backdrop away with them.
  auto* panel = screen->GetComponent<gameui::ChestsPanel>();
  for (int i = 0; i < 3; ++i) Tap(panel->Chests()[i]->GetObject());
  Frame(17);
  Tap(*panel->NoThanksButton()->GetObject().Parent()->FindChild("NoThanks"));
  Frame(2);
  EXPECT_FALSE(screen->ActiveInHierarchy());
  EXPECT_EQ(screen->FindChild("Back"), nullptr);
}

TEST_F(DailyTest, ClaimedSpecialBallsComeBackAtEveryStartMjolnirSelected) {
  engine::Prefs::SetInt(DailyReward::NumberOfRewardKey, 7);
  for (int d = 0; d < 7; ++d) engine::Prefs::SetInt(DailyReward::RewardKey(d), 1);
  engine::Prefs::SetString(DailyReward::LastEntryKey, DailyReward::FormatDate(kMonday));
  engine::Prefs::Save();
  for (int launch = 0; launch < 2; ++launch) {
    SCOPED_TRACE(launch);
    DailyReward& daily = Launch(Plus(kMonday, launch));
    EXPECT_FALSE(daily.IsOpen()) << "every day claimed: nothing more";
    ASSERT_EQ(balls->Bullets.size(), 5u);
    EXPECT_EQ(balls->Bullets[3].View->Name(), "ArrowsBall");
    EXPECT_EQ(balls->Bullets[4].View->Name(), "MjolnirBall");
    EXPECT_EQ(balls->Bullets[4].ID, 4);
    EXPECT_EQ(inventory->PurchasedBullets, (std::vector<std::int32_t>{0, 3, 4}));
    EXPECT_EQ(inventory->SelectedBulletID, 4);
    EXPECT_EQ(inventory->SelectedBullet.Get(), balls->Bullets[4].View.Get());
  }
}

TEST_F(DailyTest, BadStoredDaysAreNamedAndReadAsTheirDefaults) {
  engine::Prefs::SetInt(DailyReward::NumberOfRewardKey, -4);
  engine::Prefs::SetString(DailyReward::LastEntryKey, "yesterday");
  engine::Prefs::Save();
  DailyReward& daily = Launch(kMonday);
  EXPECT_EQ(log.Count("numberOfReward"), 1);
  EXPECT_EQ(daily.DaysUnlocked(), 1);
  EXPECT_TRUE(daily.IsOpen());
  engine::Prefs::SetInt(DailyReward::RewardKey(0), 9);
  engine::Prefs::Save();
  DailyReward& again = Launch(kMonday);
  EXPECT_EQ(log.Count("reward 0"), 1);
  EXPECT_TRUE(again.IsOpen());
  EXPECT_EQ(again.NextDay(), 0);
  EXPECT_EQ(OnDisk()->GetInt(DailyReward::RewardKey(0)), 0);
}

}  // namespace
}  // namespace rewardstest
