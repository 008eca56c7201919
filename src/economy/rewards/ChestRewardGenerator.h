#pragma once

#include <memory>
#include <vector>

#include "economy/rewards/BoxRewardGenerator.h"
#include "economy/rewards/ChestRewardEntry.h"

namespace economy {

// Fills the chests of the chest screen: coins in all but one, which may hold an item.
class ChestRewardGenerator {
 public:
  // Coins are drawn from minGoldReward up to but not including maxGoldReward.
  ChestRewardGenerator(int chestsCount,
                       std::shared_ptr<economy::BoxRewardGenerator> boxRewardGenerator,
                       int minGoldReward, int maxGoldReward);

  std::vector<ChestRewardEntry> ChestRewards;
  std::shared_ptr<economy::BoxRewardGenerator> BoxRewardGenerator;

  // Refills every chest. While the first-chest ball is owed all chests hold coins; the chest
  // screen places that ball itself.
  void Generate();

 private:
  int _minGoldReward;
  int _maxGoldReward;
};

}  // namespace economy
