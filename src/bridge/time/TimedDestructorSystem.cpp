/*
 * Takes DeltaTime off each countdown and deletes the whole entity at zero or below, so a tag left
 * at 0 ends its entity on the first run.
 */
#include "bridge/time/TimedDestructorSystem.h"

namespace bridge {

void TimedDestructorSystem::Run(ecs::Systems& systems) {
  ecs::World& world = systems.GetWorld();
  for (ecs::Entity e : _dying) {
    DestroyTag& tag = _dying.Get<DestroyTag>(e);
    tag.DestroyTime -= _time->DeltaTime;
    if (tag.DestroyTime > 0) continue;
    world.DelEntity(e);
  }
}

}  // namespace bridge
