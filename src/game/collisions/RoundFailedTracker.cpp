/*
 * Creates the failed state once every condition in Failed holds.
 */
#include "game/collisions/RoundFailedTracker.h"

#include "game/world/StateFactory.h"

namespace game {

void RoundFailedTracker::Run(ecs::Systems&) {
  if (Failed()) StateFactory::CreateState<RoundFailedState>(*_world);
}

bool RoundFailedTracker::Failed() const {
  if (_track.IsEmpty() || _gameplay.IsEmpty()) return false;
  // A dummy still counting down to its removal may yet complete the round, so the loss waits for
  // it.
  if (!_destructableDummies.IsEmpty() || !_stateEnter.IsEmpty()) return false;
  if (!_bonusLevel.IsEmpty() && !_destructableBlocks.IsEmpty()) return false;
  return _session->RemainingBullets <= 0 && _aliveBullets.IsEmpty();
}

}  // namespace game
