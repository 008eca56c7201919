#pragma once

#include "bridge/input/InputComponents.h"
#include "ecs/Ecs.h"

namespace bridge {

// Measures how far a hold moved since the previous frame and when it becomes a drag.
class PointerDisplacementSystem final : public ecs::IRunSystem {
 public:
  explicit PointerDisplacementSystem(float minToDrag) : _minToDrag(minToDrag) {}
  void Run(ecs::Systems& systems) override;

 private:
  ecs::Filter<ecs::Inc<OnScreenHold>> _hold{this};
  ecs::Filter<ecs::Inc<OnScreenTapUp>> _up{this};
  ecs::Filter<ecs::Inc<OnScreenTapDown>> _down{this};
  float _minToDrag;
  float prevX = 0, prevY = 0;
  float downX = 0, downY = 0;
};

}  // namespace bridge
