#pragma once

#include "ecs/Ecs.h"
#include "game/world/HitComponents.h"
#include "game/world/LevelObjectComponents.h"

namespace game {

// A fire hit sets a target alight and chars it; a dummy goes limp. Once per target.
class BurnEffector final : public ecs::IRunSystem {
 public:
  void Run(ecs::Systems& systems) override;

 private:
  ecs::Filter<ecs::Inc<Burnable, FireHit>> _hits{this};
};

}  // namespace game
