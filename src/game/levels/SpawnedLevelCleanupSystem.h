#pragma once

#include "ecs/Ecs.h"
#include "game/levels/LevelComponents.h"

namespace game {

// In the frame a new level is ready: destroys what belonged to the previous level, releases its
// asset and frees what nothing uses any more, so the cost of the swap lands in that frame.
class SpawnedLevelCleanupSystem final : public ecs::IRunSystem {
 public:
  void Run(ecs::Systems& systems) override;

 private:
  ecs::Inject<ecs::World> _world{this};
  ecs::Filter<ecs::Inc<LevelSpawnedSignal>> _spawned{this};
  ecs::Filter<ecs::Inc<LevelEntityTag, CleanEntityTag>> _oldEntities{this};
  ecs::Filter<ecs::Inc<AsyncLevelAsset, CleanEntityTag>> _oldAssets{this};
};

}  // namespace game
