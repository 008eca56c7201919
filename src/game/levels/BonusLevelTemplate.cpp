/*
 * Marks the spawned element's entity with BonusLevelTag and does nothing more.
 */
#include "game/levels/BonusLevelTemplate.h"

#include "game/world/LevelObjectComponents.h"

namespace game {

void BonusLevelTemplate::OnSpawn(ecs::Entity entity, ecs::World& world) {
  world.Add<BonusLevelTag>(entity);
}

}  // namespace game
