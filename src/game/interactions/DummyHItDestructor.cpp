/*
 * Tags dummies that have a BulletHit; the tag takes them out of the filter, so their countdown is
 * not restarted.
 */
#include "game/interactions/DummyHItDestructor.h"

namespace game {

void DummyHItDestructor::Run(ecs::Systems& systems) {
  ecs::World& world = systems.GetWorld();
  for (ecs::Entity e : _hit) world.Add<bridge::DestroyTag>(e).DestroyTime = _lifeTime;
}

}  // namespace game
