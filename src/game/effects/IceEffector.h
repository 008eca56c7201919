#pragma once

#include "ecs/Ecs.h"
#include "game/world/HitComponents.h"
#include "game/world/LevelObjectComponents.h"

namespace game {

// An ice hit encases a target in ice; a dummy freezes stiff. Once per target.
class IceEffector final : public ecs::IRunSystem {
 public:
  void Run(ecs::Systems& systems) override;

 private:
  ecs::Filter<ecs::Inc<Freezable, IceHit>> _hits{this};
};

}  // namespace game
