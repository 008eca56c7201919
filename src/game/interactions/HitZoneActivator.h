#pragma once

#include "ecs/Ecs.h"
#include "game/world/HitComponents.h"
#include "game/world/LevelObjectComponents.h"

namespace game {

// Makes every body of the zone dynamic: it starts to fall and can be pushed.
void Activate(HitZone& zone);

// Releases a hit zone struck by a ball's ray and removes the zone (its object is hidden).
class HitZoneActivator final : public ecs::IRunSystem {
 public:
  void Run(ecs::Systems& systems) override;

 private:
  ecs::Filter<ecs::Inc<HitZone, BulletHit>> _hit{this};
};

}  // namespace game
