#pragma once

#include "bridge/time/DestroyTag.h"
#include "ecs/Ecs.h"
#include "game/collisions/PhysicsConfig.h"
#include "game/world/HitComponents.h"
#include "game/world/LevelObjectComponents.h"

namespace game {

// A dummy hit by a ball's ray dies after the destructed-item lifetime.
class DummyHItDestructor final : public ecs::IRunSystem {
 public:
  explicit DummyHItDestructor(const PhysicsConfig& config)
      : _lifeTime(config.DestructedItemLifeTime) {}
  void Run(ecs::Systems& systems) override;

 private:
  float _lifeTime;
  ecs::Filter<ecs::Inc<TargetDummy, BulletHit>, ecs::Exc<bridge::DestroyTag>> _hit{this};
};

}  // namespace game
