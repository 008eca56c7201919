#pragma once

#include <memory>

#include "bridge/input/InputComponents.h"
#include "ecs/Ecs.h"
#include "game/aiming/AimingConfig.h"
#include "game/world/BallComponents.h"
#include "game/world/GameStateComponents.h"

namespace game {

// Turns every unlocked slingshot with the held pointer's movement: sideways about the world's
// up axis, vertically about the slingshot's own right axis.
class AimingSystem final : public ecs::IRunSystem {
 public:
  // Vertical movement turns faster than horizontal.
  static constexpr float PitchFactor = 1.3f;

  explicit AimingSystem(std::shared_ptr<const AimingConfig> config)
      : _config(config ? std::move(config) : std::make_shared<const AimingConfig>()) {}
  void Run(ecs::Systems& systems) override;

 private:
  void Turn(SlinghshotView& view, const bridge::OnScreenHold& hold) const;

  std::shared_ptr<const AimingConfig> _config;
  ecs::Filter<ecs::Inc<NextLevelState>> _nextLevel{this};
  ecs::Filter<ecs::Inc<bridge::OnScreenHold>> _hold{this};
  ecs::Filter<ecs::Inc<bridge::OnScreenTapDown>> _down{this};
  ecs::Filter<ecs::Inc<bridge::OnScreenTapUp>> _up{this};
  ecs::Filter<ecs::Inc<Slingshot>> _slingshot{this};
};

}  // namespace game
