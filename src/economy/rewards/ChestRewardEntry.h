#pragma once

#include <cstdint>
#include <optional>

#include "economy/inventory/BulletsGroup.h"
#include "economy/inventory/SlinghshotsGroup.h"
#include "economy/rewards/RewardType.h"

namespace economy {

// What one chest holds: coins, or the item of its kind.
struct ChestRewardEntry {
  RewardType Type = RewardType::Gold;
  std::int32_t amount = 0;
  std::optional<SlinghshotData> Slinghshot;
  std::optional<BulletData> Ball;
};

}  // namespace economy
