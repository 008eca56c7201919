#pragma once

#include "engine/assets/AssetLoader.h"

namespace game {

// Request to load the next level; removed right after the spawner has run.
struct SpawnLevelSignal {};
// One pass of the world: a new level has just been instantiated. On the level's asset entity.
struct LevelSpawnedSignal {};

// One entity per requested level; it lives until the level after it is ready.
struct AsyncLevelAsset {
  engine::AssetHandle Handle;
  // TimeService.Time when the load was started.
  float StartTime = 0;
};

// The asset entity's level has been instantiated.
struct AssetSpawnedTag {};
// Belongs to the current level and goes with it: the root, its elements, the ball, key holders.
struct LevelEntityTag {};
// Belongs to the previous level; destroyed once the next one is ready.
struct CleanEntityTag {};

}  // namespace game
