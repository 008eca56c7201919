/*
 * Plays the nine-chest screen by taps and frames and checks what reaches the economy behind it:
 * keys, coins, the ball inventory, saved flags and logged ad offers. Show sets the keys and
 * requests the screen, Open taps one chest and runs a frame, and the tests then compare the
 * panel's buttons with the shared services from RewardsWorld. Time matters too, as the way out
 * appears about two seconds after the keys run out.
 */
#include <gtest/gtest.h>

#include "engine/platform/PrefsStore.h"
#include "ui/rewards/ChestsPanel.h"
#include "ui/rewards/RewardsFixture.h"

namespace rewardstest {
namespace {

using UICoreECS::Layers;
using UICoreECS::RoundCompletedScreens;

class ChestsTest : public RewardsWorld {
 protected:
  gameui::ChestsPanel& Show(int keys) {
    // The keys go in before the request, so the panel opens with this count and decides at once
    // whether to offer more.
    chests->SetCollectedKeys(keys);
    Request(RoundCompletedScreens::Chests);
    Frame();
    engine::Object* screen =
        ScreenObject(Layers::RoundCompletedSequence, RoundCompletedScreens::Chests);
    EXPECT_TRUE(screen);
    return *screen->GetComponent<gameui::ChestsPanel>();
  }
  gameui::ChestUI& Chest(gameui::ChestsPanel& panel, int i) { return *panel.Chests()[i].Get(); }
  // A finger on the chest, and the frame after it.
  void Open(gameui::ChestsPanel& panel, int i) {
    Tap(Chest(panel, i).GetObject());
    Frame();
  }
  // Shown means active in the hierarchy and interactable, so a visible but dead button counts as
  // not shown.
  bool NoThanksShown(gameui::ChestsPanel& panel) { return Pressable(panel.NoThanksButton()); }
  std::string NoThanksText(gameui::ChestsPanel& panel) {
    return panel.NoThanksButton()->GetObject().GetComponentInChildren<engine::Text>()->GetText();
  }
};

TEST_F(ChestsTest, AFirstVisitSpendsKeysGetsMoreForAdsAndTheSixthChestHoldsTheGuaranteedBall) {
  gameui::ChestsPanel& panel = Show(3);
  ASSERT_EQ(panel.Chests().size(), 9u);
  EXPECT_EQ(NoThanksText(panel), "不，谢谢");
  EXPECT_FALSE(NoThanksShown(panel));
  EXPECT_FALSE(Pressable(panel.AddKeysButton())) << "keys are left";
  for (int i = 0; i < 3; ++i) Open(panel, i);
  EXPECT_EQ(chests->CollectedKeys(), 0);
  EXPECT_EQ(engine::Prefs::GetInt("chests_keys"), 0);
  const int coins = wallets->Player().Amount();
  // The fixture's chest amounts run from 100 to below 300, so three chests give at least 300 and
  // less than 900.
  EXPECT_GE(coins, 300);
  EXPECT_LT(coins, 900);
  EXPECT_TRUE(Chest(panel, 0).Amount()->GetObject().ActiveInHierarchy());
  EXPECT_EQ(haptics.Count(engine::HapticPattern::Success), 3);

  // Out of keys: more for an ad, granted by the no-ads service in the next frame.
  ASSERT_TRUE(Pressable(panel.AddKeysButton()));
  Tap(panel.AddKeysButton()->GetObject());
  Frame();
  EXPECT_EQ(chests->CollectedKeys(), 3);
  EXPECT_EQ(AdOffers("get_additional_keys", true), 1);
  EXPECT_FALSE(NoThanksShown(panel));
  // Indexes 3 to 5 use up the three keys from the ad; index 5 is the sixth chest, the one with the
  // guaranteed ball.
  for (int i = 3; i < 6; ++i) Open(panel, i);
  EXPECT_TRUE(Chest(panel, 5).RewardImage()->GetObject().ActiveInHierarchy());
  EXPECT_EQ(Chest(panel, 5).RewardImage()->Sprite, balls->Bullets[FirstChestBall].Icon);
  // Ball 0 is owned from the start, so the list grows from {0} to {0, 2}, and the new ball is
  // selected at once.
  EXPECT_EQ(inventory->PurchasedBullets, (std::vector<std::int32_t>{0, FirstChestBall}));
  EXPECT_EQ(inventory->SelectedBulletID, FirstChestBall);
  EXPECT_EQ(log.Count("Analytics: SkinUnlock name=Ball2 unlockType=random_chests isBullet=true"),
            1);

  // Six open: one more offer; then every chest open shows the way on at once.
  ASSERT_TRUE(Pressable(panel.AddKeysButton()));
  Tap(panel.AddKeysButton()->GetObject());
  Frame();
  // The second ad's three keys are just enough for the last three chests.
  for (int i = 6; i < 9; ++i) Open(panel, i);
  EXPECT_EQ(panel.TotalOpened, 9);
  EXPECT_FALSE(Pressable(panel.AddKeysButton()));
  EXPECT_TRUE(NoThanksShown(panel));
  EXPECT_EQ(NoThanksText(panel), "continue");
  EXPECT_EQ(inventory->PurchasedBullets.size(), 2u) << "the guaranteed ball comes once";
}

TEST_F(ChestsTest, WithoutKeysAChestRefusesAndNoThanksFollowsTheOfferAfterTwoSeconds) {
  gameui::ChestsPanel& panel = Show(0);
  EXPECT_TRUE(Pressable(panel.AddKeysButton()));
  Frame(14);  // 1.75 s.
  EXPECT_FALSE(NoThanksShown(panel));
  Open(panel, 4);
  EXPECT_FALSE(Chest(panel, 4).IsOpened);
  EXPECT_TRUE(Chest(panel, 4).GetAnimator()->GetCurrentAnimatorStateInfo().IsName("FailtureClick"));
  EXPECT_EQ(haptics.Count(engine::HapticPattern::Failure), 1);
  EXPECT_EQ(panel.TotalOpened, 0);
  EXPECT_EQ(wallets->Player().Amount(), 0);
  // With the frame inside Open, 17 frames have now run since Show, 2.125 s, which is past the two
  // seconds. The refused tap in between does not hold the button back.
  Frame(2);
  EXPECT_TRUE(NoThanksShown(panel));
}

TEST_F(ChestsTest, AfterTheSeventhChestNoMoreKeysAreOffered) {
  // Seven keys at once take the panel past its last offer without any ad on the way.
  gameui::ChestsPanel& panel = Show(7);
  for (int i = 0; i < 7; ++i) Open(panel, i);
  EXPECT_EQ(chests->CollectedKeys(), 0);
  EXPECT_FALSE(Pressable(panel.AddKeysButton()));
  // Called directly because the button cannot be pressed now. The request is logged as not
  // available and the keys stay at 0, so the limit does not rest on the button alone.
  panel.AddKeys();
  Frame();
  EXPECT_EQ(chests->CollectedKeys(), 0);
  EXPECT_EQ(AdOffers("get_additional_keys", false), 1);
  Frame(17);
  EXPECT_TRUE(NoThanksShown(panel));
}

TEST_F(ChestsTest, LeavingTheFirstVisitEarlyGivesUpTheGuaranteeForGood) {
  // Two keys are still in hand, so the visit ends well before the sixth chest.
  Show(2);
  EXPECT_FALSE(boxes->FirstChestRewardGranted);
  UICoreECS::RequestHide(world, Layers::RoundCompletedSequence);
  Frame();
  EXPECT_TRUE(boxes->FirstChestRewardGranted);
  EXPECT_EQ(engine::Prefs::GetInt(economy::BoxRewardGenerator::IgnoreFirstChestRewardSaveKey), 1);
  // Reading the disk as well shows that the flag was flushed, so a relaunch finds the guarantee
  // already given up.
  EXPECT_TRUE(OnDisk()->GetInt(economy::BoxRewardGenerator::IgnoreFirstChestRewardSaveKey) == 1);
}

TEST_F(ChestsTest, NoThanksMovesTheRoundEndOnOrClosesTheDailyChests) {
  // Outside a round end (the daily keys) the screen just closes.
  gameui::ChestsPanel& panel = Show(0);
  Frame(17);
  Tap(panel.NoThanksButton()->GetObject());
  Frame();
  EXPECT_FALSE(ScreenObject(Layers::RoundCompletedSequence, RoundCompletedScreens::Chests)
                   ->ActiveInHierarchy());
  // The runner has no sequence here, and the log shows that it was not asked to move on.
  EXPECT_EQ(log.Count("no sequence set"), 0);
  // In a round end it moves the walk on: here to the coins screen.
  auto sequence = scene->Component<economy::RoundEndSequencesGroup>()->OnRegularRoundCompleted;
  // State 1 is where the walk waits before the chests; leaving them takes it to state 3, the coins
  // screen.
  Runner().SetTargetWorld(world).SetSequence(sequence).ResetStateID().SetStateID(1);
  Show(0);
  Frame(17);
  Tap(panel.NoThanksButton()->GetObject());
  Frame();
  EXPECT_EQ(Runner().GetStateID(), 3);
  EXPECT_TRUE(ScreenObject(Layers::RoundCompletedSequence, RoundCompletedScreens::BonusCoins)
                  ->ActiveInHierarchy());
}

}  // namespace
}  // namespace rewardstest
