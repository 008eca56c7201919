/*
 * Deletes the state entities without StateEnter, but only in frames where some entity carries it.
 */
#include "game/world/StateCleanupSystem.h"

namespace game {

void StateCleanupSystem::Run(ecs::Systems& systems) {
  if (_entered.IsEmpty()) return;
  ecs::World& world = systems.GetWorld();
  for (ecs::Entity e : _old) world.DelEntity(e);
}

}  // namespace game
