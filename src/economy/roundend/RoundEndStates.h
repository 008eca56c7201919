#pragma once

#include <cstdint>
#include <memory>

#include "economy/roundend/RoundEndSequenceStateSO.h"

namespace economy {

// The state types a sequence asset lists. States that need a service skip themselves (and let
// the walk go on) when it is not bound: the reward services in the project container, the
// wallets and round data in the scene's.

// Credits the level's coins (remote "money_for_level") to the round reward.
class GrantFixedRoundReward final : public RoundEndSequenceStateSO {
 public:
  bool Apply(ecs::World& world) override;
};

// The coins screen of the round-completed sequence.
class ShowCoinsRewardScreen final : public RoundEndSequenceStateSO {
 public:
  bool Apply(ecs::World& world) override;
};

// The chests screen, once enough keys are collected to open a chest.
class ShowChestsRewardScreen final : public RoundEndSequenceStateSO {
 public:
  bool Apply(ecs::World& world) override;
};

// The gift-box screen, while a regular item is left to win.
class ShowGiftBoxScreen final : public RoundEndSequenceStateSO {
 public:
  bool Apply(ecs::World& world) override;
};

// The extra-balls offer, at most once per level attempt.
class ShowGetBallsScreen final : public RoundEndSequenceStateSO {
 public:
  bool Apply(ecs::World& world) override;
};

// Any screen, set in the asset; waits unless TransitToNextState.
class ShowScreenSequenceState final : public RoundEndSequenceStateSO {
 public:
  std::int32_t SceenID = 0;
  std::int32_t Layer = 0;
  bool TransitToNextState = false;

  template <class D>
  static void Describe(D& d) {
    d.Field("SceenID", &ShowScreenSequenceState::SceenID);
    d.Field("Layer", &ShowScreenSequenceState::Layer);
    d.Field("TransitToNextState", &ShowScreenSequenceState::TransitToNextState);
  }

  bool Apply(ecs::World& world) override;
};

// The end of a walk: straight to the next level after a reward screen, else the next-level
// screen.
class TransitToNextLevelState final : public RoundEndSequenceStateSO {
 public:
  bool Apply(ecs::World& world) override;
};

}  // namespace economy
