#pragma once

#include "bridge/time/TimeService.h"
#include "ecs/Ecs.h"

namespace game {

// Issues a physics tick (FixedTrack) once the frame time accumulated since the last one
// reaches a fixed step; the tick carries all of that time.
class FixedTrackIssuer final : public ecs::IRunSystem {
 public:
  // Starting half a step in puts the first tick half a step earlier than the rest.
  explicit FixedTrackIssuer(float step) : _delay(step * 0.5f), _step(step) {}
  void Run(ecs::Systems& systems) override;

 private:
  float _delay;
  float _step;
  ecs::Inject<ecs::World> _world{this};
  ecs::Inject<bridge::TimeService> _time{this};
};

}  // namespace game
