/*
 * Spawns a puff at the kill point of each dummy about to go; without a pool it does nothing.
 */
#include "game/effects/DummyDestroyEffector.h"

namespace game {

void DummyDestroyEffector::Run(ecs::Systems&) {
  if (!_poof) return;
  for (ecs::Entity e : _dying) {
    // Waits until the time left fits into this frame.
    if (_dying.Get<bridge::DestroyTag>(e).DestroyTime > _time->DeltaTime) continue;
    if (engine::Transform* point = _dying.Get<TargetDummy>(e).KillFXPoint.Get())
      _poof->Spawn(point->Position());
  }
}

}  // namespace game
