/*
 * Scales dying blocks by the time they have left.
 */
#include "game/effects/BlockDisposalEffector.h"

namespace game {

void BlockDisposalEffector::Run(ecs::Systems&) {
  // This also keeps the division by _upper valid.
  if (_upper <= 0) return;
  for (ecs::Entity e : _dying) {
    const float t = _dying.Get<bridge::DestroyTag>(e).DestroyTime;
    if (t < _lower || t > _upper) continue;
    // Scaling from the initial size keeps frames from compounding: with _upper 0.25, 0.1 s left
    // gives 0.4 of it.
    if (engine::Transform* transform = _dying.Get<bridge::UView>(e).SceneTransform.Get())
      transform->SetLocalScale(_dying.Get<InitialPoint>(e).Scale * (t / _upper));
  }
}

}  // namespace game
