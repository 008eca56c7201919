#pragma once

#include <memory>

#include "bridge/viewhub/UView.h"
#include "ecs/Ecs.h"
#include "game/interactions/FireConfig.h"
#include "game/world/HitComponents.h"
#include "game/world/LevelObjectComponents.h"

namespace game {

// Spreads an area hit to the dummies within its radius, and chars the blocks a fire or electric
// area reaches.
class AreaOfEffectSystem final : public ecs::IRunSystem {
 public:
  explicit AreaOfEffectSystem(std::shared_ptr<const FireConfig> config);
  void Run(ecs::Systems& systems) override;

 private:
  struct Markers {
    bool Bullet;
    bool Ice;
    bool Fire;
    bool Electro;
  };
  void BurnBlocks(const AreaOfEffect& area);
  void MarkDummies(const AreaOfEffect& area, const Markers& markers);

  std::shared_ptr<const FireConfig> _config;
  ecs::Filter<ecs::Inc<AreaOfEffect>> _areas{this};
  ecs::Filter<ecs::Inc<TargetDummy, bridge::UView>> _targets{this};
  ecs::Filter<ecs::Inc<Block, bridge::UView>> _blocks{this};
};

}  // namespace game
