#include "game/collisions/FixedTrackIssuer.h"

#include "game/world/GameStateComponents.h"

namespace game {

void FixedTrackIssuer::Run(ecs::Systems&) {
  _delay += _time->DeltaTime;
  if (_delay < _step) return;
  // Hands over the whole sum: with a step of 0.02, two frames of 0.015 give 0.03, and no remainder
  // is carried on.
  _time->FixedTrackDelta = _delay;
  _delay = 0;
  _world->Add<FixedTrack>(_world->NewEntity());
}

}  // namespace game
