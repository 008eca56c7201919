#include <gtest/gtest.h>

#include "ads/AdActions.h"
#include "ads/AddKeysProcessing.h"
#include "ads/AdsTestSupport.h"
#include "ads/BonusRewardCoinsProcessing.h"
#include "ads/GetBoxRewardProcessing.h"
#include "ads/X2ProgressProcessing.h"
#include "core/storage/PrefsDataStorage.h"
#include "game/world/HudComponents.h"
#include "ui/core/ScreenComponents.h"

namespace {

// Stand-ins for the reward panels, which live in the UI above the ad systems: each records
// the notifications it gets.
struct Panels final : engine::Trackable,
                      game::IChestsPanel,
                      game::IGiftBoxPanel,
                      game::IBoxRewardUI,
                      game::IBonusCoinsPanel {
  int AddKeys = 0, X2 = 0, Reward = 0, Coins = 0;
  // Decides whether OnX2Aquired adds 1 or 100, so a first call that comes before the flag pushes
  // X2 far past the expected count.
  bool X2Acquired = false;
  void OnAddKeys() override { ++AddKeys; }
  void SetX2ProgressAcquired(bool acquired) override { X2Acquired = acquired; }
  // The flag is set before the panel is told, so the bar animates as an acquired increase.
  void OnX2Aquired() override { X2 += X2Acquired ? 1 : 100; }
  void OnGetReward() override { ++Reward; }
  void OnGetAddtionalCoins() override { ++Coins; }
};

// The grant systems of the round in their order, over the real economy services.
struct RewardProcessingTest : ::testing::Test, adstest::AdsWorld {
  std::shared_ptr<economy::ChestsProgression> chests =
      std::make_shared<economy::ChestsProgression>(std::make_shared<core::PrefsDataStorage>(), 3);
  std::shared_ptr<economy::PlayerRewardGroup> rewards =
      std::make_shared<economy::PlayerRewardGroup>(std::make_shared<core::PrefsDataStorage>());
  // Filled in the constructor body, since the inventory and the box generator share the ball and
  // slingshot groups built there.
  std::shared_ptr<economy::BoxRewardGenerator> boxes;
  std::shared_ptr<economy::PlayerInventory> inventory;
  std::shared_ptr<economy::WalletsFacade> wallets;
  // The tests read the runner's flag and change the progression after both were injected, so the
  // systems must work on these very objects and not on copies.
  economy::RoundEndSequenceRunner runner;
  game::LevelProgressionInfo progression;
  Panels panels;

  RewardProcessingTest() {
    // Two balls and two slingshots; the first gift box offers slingshot 1.
    auto balls = std::make_shared<economy::BulletsGroup>();
    auto slingshots = std::make_shared<economy::SlinghshotsGroup>();
    for (int i = 0; i < 2; ++i) {
      economy::BulletData ball;
      ball.ID = i;
      ball.View = engine::Object::Create("Ball" + std::to_string(i));
      balls->bullets.push_back(ball);
      economy::SlinghshotData slingshot;
      slingshot.ID = i;
      slingshot.View = engine::Object::Create("Slingshot" + std::to_string(i));
      slingshots->Slingshots.push_back(slingshot);
    }
    balls->OnEnable();
    inventory = std::make_shared<economy::PlayerInventory>(slingshots, balls);
    boxes = std::make_shared<economy::BoxRewardGenerator>(inventory, balls, slingshots, -1, 1, 1);
    wallets = std::make_shared<economy::WalletsFacade>(3, World);
    // One entity carries the four views, and they point at the same Panels object, so its counters
    // show which notifications arrived.
    ecs::Entity views = World.NewEntity();
    World.Add<game::ChestsPanelView>(views).View = &panels;
    World.Add<game::GiftBoxPanelView>(views).View = &panels;
    World.Add<game::BoxRewardUIView>(views).View = &panels;
    World.Add<game::BonusCoinsPanelView>(views).View = &panels;
    Systems.Add<ads::X2ProgressProcessing>(rewards)
        .Add<ads::GetBoxRewardProcessing>(boxes)
        .Add<ads::AddKeysProcessing>(chests, 3)
        .Add<ads::AddKeysDailyRewardProcessing>(chests, 3)
        .Add<ads::BonusRewardCoinsProcessing>();
    // Injection comes before Init, so the systems already have their services when they are
    // initialised.
    Systems.Inject(wallets).Inject(runner).Inject(progression);
    Systems.Init();
  }
  // The destructor body runs before the members are destroyed, so the systems shut down while the
  // services and panels they use still exist.
  ~RewardProcessingTest() override { Systems.Destroy(); }
  // Adds 1 for each pending request whose layer is 3 and whose ID is 1; requests for other screens
  // add 0.
  int ChestsRequests() {
    int n = 0;
    for (ecs::Entity e : World.Filter<ecs::Inc<UICoreECS::ShowScreenTag>>()) {
      const auto& tag = World.Get<UICoreECS::ShowScreenTag>(e);
      n += tag.Layer == 3 && tag.ID == 1;
    }
    return n;
  }
};

// Two grants in one frame pay only once: 1 key + 3 = 4, not 7.
TEST_F(RewardProcessingTest, KeysForAnAdComeOnceAFrameAndTellTheChestsPanel) {
  chests->SetCollectedKeys(1);
  Grant(std::make_shared<ads::AddKeys>());
  Grant(std::make_shared<ads::AddKeys>());
  Frame();
  EXPECT_EQ(chests->CollectedKeys(), 4);
  EXPECT_EQ(engine::Prefs::GetInt("chests_keys"), 4);
  EXPECT_EQ(panels.AddKeys, 1);
  EXPECT_EQ(WatchReports("get_additional_keys"), 1);
  EXPECT_EQ(CountOf<game::AddKeysSignal>(), 0);
  EXPECT_EQ(ChestsRequests(), 0) << "the chests screen is already up";
  // With no new grant the total must stay at 4; a signal left in the world would pay another 3
  // here.
  Frame();
  EXPECT_EQ(chests->CollectedKeys(), 4);
}

TEST_F(RewardProcessingTest, TheFreeDailyKeysOpenTheChestsUnreportedAndTheAdOnesAreReported) {
  Grant(std::make_shared<ads::AddKeysDailyReward>());
  Frame();
  EXPECT_EQ(chests->CollectedKeys(), 3);
  EXPECT_EQ(ChestsRequests(), 1);
  EXPECT_TRUE(runner.FastLastExecute);
  EXPECT_EQ(panels.AddKeys, 1);
  EXPECT_EQ(WatchReports("get_additional_keys_daily_reward"), 0) << "no ad was watched";
  // Drops the request left by the free grant, so the single one counted below can only come from
  // the second grant.
  World.DelAll<UICoreECS::ShowScreenTag>();
  Grant(std::make_shared<ads::AddKeysDailyReward>());
  Frame();
  EXPECT_EQ(chests->CollectedKeys(), 6);
  EXPECT_EQ(ChestsRequests(), 1);
  EXPECT_EQ(WatchReports("get_additional_keys_daily_reward"), 1);
}

// The gain is 0.5 with CurrentLevel at 1 or 2, and 0.2 at 3 or 12. The last case ends at 1.1, so
// progress is not capped at 1. Paying both grants would turn the first case into 1.5.
TEST_F(RewardProcessingTest, ASecondGiftBoxIncreaseAddsTheGainOfTheLevelJustWon) {
  struct Case {
    int currentLevel;
    float before, after;
  } cases[] = {{1, 0.5f, 1.0f}, {2, 0.2f, 0.7f}, {3, 0.4f, 0.6f}, {12, 0.9f, 1.1f}};
  for (const Case& c : cases) {
    progression.CurrentLevel = c.currentLevel;
    rewards->GiftBoxProgress = c.before;
    Grant(std::make_shared<ads::X2Progress>());
    Grant(std::make_shared<ads::X2Progress>());
    Frame();
    EXPECT_FLOAT_EQ(rewards->PrevGiftBoxProgress, c.before) << c.currentLevel;
    EXPECT_FLOAT_EQ(rewards->GiftBoxProgress, c.after) << c.currentLevel;
  }
  // Four frames with one notification each give 4; a single call without the flag would add 100.
  EXPECT_EQ(panels.X2, 4) << "told once a frame, after the flag";
  EXPECT_EQ(WatchReports("increase_chest_progress"), 4);
}

TEST_F(RewardProcessingTest, TheBoxRewardIsHandedOverSelectedReportedAndTheRevealMovesOn) {
  // The box must be filled before the grant, and the expectations below hold only for a slingshot,
  // hence the assertion on its kind.
  boxes->Generate(false);  // A new player's first box: slingshot 1.
  ASSERT_FALSE(boxes->IsBullet);
  Grant(std::make_shared<ads::GetBoxReward>());
  Frame();
  // Slingshot 0 is already owned, so the box appends 1 to the list and then makes it the current
  // one.
  EXPECT_EQ(inventory->PurchasedSlingshots, (std::vector<std::int32_t>{0, 1}));
  EXPECT_EQ(inventory->CurrentSlingShot, 1);
  EXPECT_EQ(panels.Reward, 1);
  EXPECT_EQ(WatchReports("get_box_reward"), 1);
  EXPECT_EQ(Log.Count("Analytics: SkinUnlock name=Slingshot1 unlockType=random_ads_box "
                      "isBullet=false"),
            1);
}

// The reward is multiplied by five: 40 becomes 200 even with two grants, not 1000. 500000000 would
// give 2500000000, which does not fit a 32-bit int, so the result stops at 2147483647.
TEST_F(RewardProcessingTest, BonusCoinsMultiplyTheRoundRewardOnceAFrameEvenWhenItIsZero) {
  struct Case {
    int reward, grants, after;
  } cases[] = {{0, 1, 0}, {40, 2, 200}, {500000000, 1, 2147483647}};
  int reports = 0;
  for (const Case& c : cases) {
    wallets->RoundReward().SetAmount(c.reward);
    for (int i = 0; i < c.grants; ++i) Grant(std::make_shared<ads::BonusRewardCoins>());
    Frame();
    EXPECT_EQ(wallets->RoundReward().Amount(), c.after) << c.reward;
    // Reports pile up over the cases, so the expected count grows by one per frame, also for the
    // zero reward.
    EXPECT_EQ(WatchReports("bonus_level_additional_coins"), ++reports);
  }
  EXPECT_EQ(panels.Coins, 3);
  // The bonus raises only the round's reward; the player's own wallet stays untouched at this
  // point.
  EXPECT_EQ(wallets->Player().Amount(), 0);
}

}  // namespace
