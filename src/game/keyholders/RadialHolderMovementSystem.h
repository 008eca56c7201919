#pragma once

#include "bridge/time/DestroyTag.h"
#include "bridge/viewhub/UView.h"
#include "ecs/Ecs.h"
#include "game/world/LevelObjectComponents.h"

namespace game {

// Turns each live key holder about its own up axis, so a body set off the pivot circles it.
class RadialHolderMovementSystem final : public ecs::IRunSystem {
 public:
  static constexpr float kSpeedFactor = 0.7f;

  void Run(ecs::Systems& systems) override;

 private:
  ecs::Filter<ecs::Inc<KeyHolder, RadialHolderMovement, bridge::UView>,
              ecs::Exc<bridge::DestroyTag>>
      _holders{this};
};

}  // namespace game
