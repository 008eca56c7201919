/*
 * Rotates holders by elapsed time, independent of frame rate. A Speed of 15 gives 10.5 degrees a
 * second, or 0.21 in a 0.02 s frame.
 */
#include "game/keyholders/RadialHolderMovementSystem.h"

#include "engine/core/Time.h"

namespace game {

void RadialHolderMovementSystem::Run(ecs::Systems&) {
  const float dt = engine::Time::Delta();
  for (ecs::Entity e : _holders) {
    engine::Transform* transform = _holders.Get<bridge::UView>(e).SceneTransform.Get();
    if (!transform) continue;
    const float degrees = _holders.Get<KeyHolder>(e).Speed * kSpeedFactor * dt;
    transform->Rotate({0, degrees, 0});
  }
}

}  // namespace game
