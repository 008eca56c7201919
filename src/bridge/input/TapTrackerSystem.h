#pragma once

#include "bridge/input/InputComponents.h"
#include "ecs/Ecs.h"

namespace bridge {

// Turns the pointer's down, up and held states into tap-down, tap-up and hold entities.
class TapTrackerSystem final : public ecs::IRunSystem {
 public:
  void Run(ecs::Systems& systems) override;

 private:
  ecs::Filter<ecs::Inc<OnScreenTapUp>> _up{this};
  ecs::Filter<ecs::Inc<OnScreenTapDown>> _down{this};
  ecs::Filter<ecs::Inc<OnScreenHold>> _filter{this};
  ecs::Inject<ecs::World> _world{this};
};

}  // namespace bridge
