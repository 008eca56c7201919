/*
 * Checks for a win during play, unless a StateEnter is present, and creates the completed state.
 */
#include "game/collisions/RoundCompletionTracker.h"

#include "game/world/StateFactory.h"

namespace game {

void RoundCompletionTracker::Run(ecs::Systems&) {
  if (_signal.IsEmpty() || !_enter.IsEmpty()) return;
  const bool won = _bonus.IsEmpty() ? _dummy.IsEmpty() : BonusCleared();
  if (won) StateFactory::CreateState<RoundCompletedState>(*_world);
}

bool RoundCompletionTracker::BonusCleared() {
  const int blocks = _blocks.Count();
  // One bonus tag within its limit is enough: of 40 blocks, 4 left wins and 5 does not.
  for (ecs::Entity e : _bonus)
    if (blocks <= _bonus.Get<BonusLevelTag>(e).TotalBlocks * BonusBlocksLeft) return true;
  return false;
}

}  // namespace game
