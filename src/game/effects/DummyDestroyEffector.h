#pragma once

#include <memory>

#include "bridge/time/DestroyTag.h"
#include "bridge/time/TimeService.h"
#include "ecs/Ecs.h"
#include "game/effects/ParticlesPool.h"
#include "game/world/LevelObjectComponents.h"

namespace game {

// A dummy vanishes in a puff in the frame its countdown ends.
class DummyDestroyEffector final : public ecs::IRunSystem {
 public:
  explicit DummyDestroyEffector(std::shared_ptr<ParticlesPool> poof) : _poof(std::move(poof)) {}
  void Run(ecs::Systems& systems) override;

 private:
  std::shared_ptr<ParticlesPool> _poof;
  ecs::Inject<bridge::TimeService> _time{this};
  ecs::Filter<ecs::Inc<TargetDummy, bridge::DestroyTag>> _dying{this};
};

}  // namespace game
