#pragma once

#include "bridge/time/TimeService.h"
#include "ecs/Ecs.h"
#include "game/world/HitComponents.h"
#include "game/world/LevelObjectComponents.h"

namespace game {

// An electric hit makes a dummy dance in its shock colours for its shock time, then go limp
// with its own colours back. Once per dummy.
class ElectroEffector final : public ecs::IRunSystem {
 public:
  static constexpr const char* DanceTrigger = "ElectroDance";

  void Run(ecs::Systems& systems) override;

 private:
  void Shock(ecs::World& world, ecs::Entity e, Conductivable& target);
  void CountDown(ecs::World& world, ecs::Entity e, Conductivable& target);

  ecs::Inject<bridge::TimeService> _time{this};
  ecs::Filter<ecs::Inc<Conductivable, ElectroHit>> _hits{this};
  ecs::Filter<ecs::Inc<Conductivable>, ecs::Exc<ElectroHit>> _all{this};
};

}  // namespace game
