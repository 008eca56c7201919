#pragma once

#include "bridge/time/TimeService.h"
#include "ecs/Ecs.h"
#include "game/world/GameStateComponents.h"

namespace game {

// The only place physics advances: once per issued tick, never while the next level loads.
class PhysicsRunner final : public ecs::IInitSystem, public ecs::IRunSystem {
 public:
  void Init(ecs::Systems& systems) override;
  void Run(ecs::Systems& systems) override;

 private:
  ecs::Inject<bridge::TimeService> _time{this};
  ecs::Filter<ecs::Inc<FixedTrack>> _ticks{this};
  ecs::Filter<ecs::Inc<NextLevelState>> _nextLevel{this};
};

}  // namespace game
