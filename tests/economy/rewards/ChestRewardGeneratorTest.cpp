/*
 * Checks how the chest screen is filled from one box offer. While the first chest's ball is owed,
 * Generate puts coins in all chests and leaves the ball in the box generator. Afterwards one
 * randomly placed chest carries the box's item and the others hold coins. The entries are reused
 * from round to round, so a round must not leave anything of the one before.
 */
#include "economy/rewards/ChestRewardGenerator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>

#include "economy/rewards/RewardsFixture.h"

namespace {

using economy::ChestRewardGenerator;
using economy::RewardType;

class ChestRewardGeneratorTest : public economytest::RewardsFixture {
 protected:
  std::unique_ptr<ChestRewardGenerator> MakeChests() {
    // Nine chests with coins from 100 up to but not including 300.
    return std::make_unique<ChestRewardGenerator>(9, std::shared_ptr(MakeBox()), 100, 300);
  }
};

TEST_F(ChestRewardGeneratorTest, WhileTheFirstChestBallIsOwedEveryChestHoldsCoins) {
  auto chests = MakeChests();
  ASSERT_EQ(chests->ChestRewards.size(), 9u);
  EXPECT_EQ(chests->ChestRewards[0].Type, RewardType::Gold);  // A new entry.
  EXPECT_EQ(chests->ChestRewards[0].amount, 0);
  chests->Generate();
  EXPECT_FALSE(chests->BoxRewardGenerator->FirstChestRewardGranted);
  EXPECT_EQ(chests->BoxRewardGenerator->BulletReward->ID, FirstChestBall);  // For the screen.
  for (const economy::ChestRewardEntry& chest : chests->ChestRewards) {
    EXPECT_EQ(chest.Type, RewardType::Gold);
    EXPECT_GE(chest.amount, 100);
    EXPECT_LT(chest.amount, 300);
  }
}

TEST_F(ChestRewardGeneratorTest, OneRandomChestHoldsTheOfferAndTheRestCoinsBelowTheMaximum) {
  SkipGiftBoxes();
  OwnBalls({FirstChestBall});
  auto chests = MakeChests();
  const economy::BoxRewardGenerator& box = *chests->BoxRewardGenerator;
  std::set<std::size_t> itemChests;
  // Both start outside the coin range, so the first gold chest replaces them.
  int minCoins = 1000, maxCoins = 0;
  // Eight gold chests a round give 3200 draws over 200 amounts, enough to expect both ends of the
  // range and the item in each of the nine places.
  for (int round = 0; round < 400; ++round) {
    chests->Generate();
    int items = 0;
    for (std::size_t i = 0; i < chests->ChestRewards.size(); ++i) {
      const economy::ChestRewardEntry& chest = chests->ChestRewards[i];
      if (chest.Type == RewardType::Gold) {
        // A chest that held the item in an earlier round can turn to gold, and its old item must
        // be cleared then.
        EXPECT_FALSE(chest.Ball || chest.Slinghshot) << "a stale item in a gold chest";
        minCoins = std::min(minCoins, chest.amount);
        maxCoins = std::max(maxCoins, chest.amount);
        continue;
      }
      ++items;
      itemChests.insert(i);
      if (box.IsBullet) {
        ASSERT_EQ(chest.Type, RewardType::Ball);
        EXPECT_EQ(chest.Ball->ID, box.BulletReward->ID);
      } else {
        ASSERT_EQ(chest.Type, RewardType::Slingshot);
        EXPECT_EQ(chest.Slinghshot->ID, box.SlingshotReward->ID);
      }
      EXPECT_FALSE(chest.Ball && chest.Slinghshot);
    }
    ASSERT_EQ(items, 1) << round;
  }
  EXPECT_EQ(itemChests.size(), 9u);
  EXPECT_EQ(minCoins, 100);
  EXPECT_EQ(maxCoins, 299);
}

}  // namespace
