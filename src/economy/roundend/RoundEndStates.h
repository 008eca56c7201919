#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "core/container/IContainer.h"
#include "economy/roundend/RoundEndSequenceStateSO.h"

namespace economy {

// The state types a sequence asset lists. States that need a service skip themselves (and let
// the walk go on) when it is not bound.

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

// Whether a service of the project container is bound and has something to offer. Chest keys
// and box rewards live in modules above this one; each installs its check here.
using RewardCheck = std::function<bool(core::IContainer& project)>;

template <class Service, class Ready>
RewardCheck CheckBound(Ready ready) {
  return [ready](core::IContainer& project) {
    std::shared_ptr<Service> service;
    return project.TryGetComponent(service) && service && ready(*service);
  };
}

// The chests screen, once enough keys are collected to open a chest.
class ShowChestsRewardScreen final : public RoundEndSequenceStateSO {
 public:
  bool Apply(ecs::World& world) override;
  // E.g. SetChestsCheck(CheckBound<ChestsProgression>([](auto& p) { return p.CanOpen(); })).
  static void SetChestsCheck(RewardCheck check) { _chestsReady = std::move(check); }

 private:
  static inline RewardCheck _chestsReady;
};

// The gift-box screen, while a regular item is left to win.
class ShowGiftBoxScreen final : public RoundEndSequenceStateSO {
 public:
  bool Apply(ecs::World& world) override;
  static void SetBoxCheck(RewardCheck check) { _boxReady = std::move(check); }

 private:
  static inline RewardCheck _boxReady;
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
