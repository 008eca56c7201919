#include "game/levels/SpawnedLevelCleanupSystem.h"

namespace game {

void SpawnedLevelCleanupSystem::Run(ecs::Systems&) {
  if (_spawned.IsEmpty()) return;
  ecs::World& world = *_world;
  // Their views destroy the old level root and hide its elements.
  for (ecs::Entity e : _oldEntities) world.DelEntity(e);
  for (ecs::Entity e : _oldAssets) {
    _oldAssets.Get<AsyncLevelAsset>(e).Handle.Release();
    world.DelEntity(e);
  }
  // Objects and assets are freed as soon as nothing holds them, so there is no collector to
  // give a time slice to: unloading is all the swap has to do.
  engine::AssetLoader::UnloadUnused();
}

}  // namespace game
