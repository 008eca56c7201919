/*
 * Builds a fixed number of chests once and refills them in place on each Generate. The item comes
 * from the shared box generator, whose current offer is replaced on the way; the other chests draw
 * coins.
 */
#include "economy/rewards/ChestRewardGenerator.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace economy {

ChestRewardGenerator::ChestRewardGenerator(
    int chestsCount, std::shared_ptr<economy::BoxRewardGenerator> boxRewardGenerator,
    int minGoldReward, int maxGoldReward)
    : BoxRewardGenerator(std::move(boxRewardGenerator)),
      _minGoldReward(minGoldReward),
      _maxGoldReward(maxGoldReward) {
  if (chestsCount < 0) {
    engine::Log::Error("ChestRewardGenerator: " + std::to_string(chestsCount) +
                       " chests asked for; there are none");
    // Clamped before the resize, where a negative count would turn into a huge unsigned size.
    chestsCount = 0;
  }
  if (maxGoldReward <= minGoldReward)
    engine::Log::Warning("ChestRewardGenerator: coin range " + std::to_string(minGoldReward) +
                         " to " + std::to_string(maxGoldReward) + " is empty; chests hold " +
                         std::to_string(minGoldReward) + " coins");
  // Tests the member, since the parameter of nearly the same name has been moved from.
  if (!BoxRewardGenerator)
    engine::Log::Error("ChestRewardGenerator: no box reward generator; chests hold coins only");
  ChestRewards.resize(static_cast<std::size_t>(chestsCount));
}

void ChestRewardGenerator::Generate() {
  economy::BoxRewardGenerator* box = BoxRewardGenerator.get();
  // Runs before the loop, which copies the resulting offer into the chosen chest.
  if (box) box->Generate(true);
  const int itemChest = engine::Random::Range(0, static_cast<int>(ChestRewards.size()));
  for (std::size_t i = 0; i < ChestRewards.size(); ++i) {
    ChestRewardEntry& chest = ChestRewards[i];
    // Clears the previous fill, so a chest that now holds coins does not keep an old item.
    chest.Ball.reset();
    chest.Slinghshot.reset();
    if (box && static_cast<int>(i) == itemChest && box->FirstChestRewardGranted) {
      chest.Type = box->IsBullet ? RewardType::Ball : RewardType::Slingshot;
      if (box->IsBullet)
        chest.Ball = box->BulletReward;
      else
        chest.Slinghshot = box->SlingshotReward;
    } else {
      chest.Type = RewardType::Gold;
      chest.amount = engine::Random::Range(_minGoldReward, _maxGoldReward);
    }
  }
}

}  // namespace economy
