#pragma once

#include "bridge/time/TimeService.h"
#include "bridge/viewhub/UView.h"
#include "ecs/Ecs.h"
#include "game/world/LevelObjectComponents.h"

namespace game {

// Removes at once whatever fell below the level's lower border, dying or not. Checked twice a
// second of game time, since it reads the transform of every block and dummy.
class FallOffDestructor final : public ecs::IRunSystem {
 public:
  static constexpr float Period = 0.5f;

  explicit FallOffDestructor(float yBorder) : _yBorder(yBorder) {}
  void Run(ecs::Systems& systems) override;

 private:
  float _yBorder;
  float _lastCheck = -100;
  ecs::Inject<bridge::TimeService> _time{this};
  ecs::Filter<ecs::Inc<TrackFallOff, bridge::UView>> _tracked{this};
};

}  // namespace game
