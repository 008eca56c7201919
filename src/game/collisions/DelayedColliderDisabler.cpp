/*
 * Counts down by frame time, then switches the collider off if the reference still holds one.
 */
#include "game/collisions/DelayedColliderDisabler.h"

#include "engine/core/Time.h"

namespace game {

void DelayedColliderDisabler::Update() {
  _remaining -= engine::Time::Delta();
  if (_remaining > 0) return;
  if (engine::Collider* collider = _target.Get()) collider->SetEnabled(false);
  engine::Destroy(this);
}

}  // namespace game
