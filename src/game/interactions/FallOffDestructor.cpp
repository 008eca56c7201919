/*
 * Twice a second, tags tracked objects below the border with a destroy time of zero. The filter
 * keeps objects already tagged, so one still waiting to die is included.
 */
#include "game/interactions/FallOffDestructor.h"

#include "bridge/time/DestroyTag.h"

namespace game {

void FallOffDestructor::Run(ecs::Systems& systems) {
  if (_time->Time - _lastCheck < Period) return;
  _lastCheck = _time->Time;
  ecs::World& world = systems.GetWorld();
  for (ecs::Entity e : _tracked) {
    const engine::Transform* transform = _tracked.Get<bridge::UView>(e).SceneTransform.Get();
    if (transform && transform->Position().y < _yBorder)
      world.Add<bridge::DestroyTag>(e).DestroyTime = 0;
  }
}

}  // namespace game
