#pragma once

#include <cstdint>

namespace economy {

// A wallet's index in the facade and its storage id.
enum class WalletType : std::int32_t {
  Player = 0,
  RoundReward = 1,
  OfflineEarnings = 2,
};

}  // namespace economy
