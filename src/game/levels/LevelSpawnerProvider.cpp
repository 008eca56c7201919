/*
 * Builds the group that loads, spawns and cleans up levels. The configuration, a debug override
 * and the remote funnel id settle the funnels and CurrentNumOfLevels; the funnels then move into
 * the spawner, and the stored progression is injected into the main systems.
 */
#include "game/levels/LevelSpawnerProvider.h"

#include "engine/core/Log.h"
#include "game/levels/AsyncLevelSpawner.h"
#include "game/levels/IFunnelOverride.h"
#include "game/levels/RemoteLevelSettings.h"
#include "game/levels/SpawnedLevelCleanupSystem.h"

namespace game {

std::unique_ptr<ecs::Systems> LevelSpawnerProvider::GetSystems(ecs::World& world, ecs::Systems&,
                                                               ecs::Systems& mainSystems) {
  std::vector<std::shared_ptr<LevelList>> funnels;
  std::shared_ptr<LevelList> current;
  if (!_configLevels) {
    engine::Log::Error("LevelSpawnerProvider on '" + GetObject().Name() +
                       "': no _configLevels; no level will load");
  } else if (const IFunnelOverride* debug = FindFunnelOverride();
             _configLevels->UseTestLevels() || (debug && debug->UseTestLevels())) {
    funnels = {_configLevels->TestFunnel()};
    current = _configLevels->TestFunnel();
  } else {
    funnels = _configLevels->LevelFunnels();
    const int id = RemoteLevelFunnelId();
    // An id outside the list falls back to 0: with 3 funnels, 2 stays 2, while 3 and -1 become 0.
    const int index = id >= 0 && id < static_cast<int>(funnels.size()) ? id : 0;
    if (!funnels.empty()) current = funnels[index];
  }
  CurrentNumOfLevels = current ? current->Length() : 0;

  auto group = std::make_unique<ecs::Systems>(world, "LevelSpawner");
  // The order matters: the old LevelSpawnedSignal goes before the spawner runs, and the cleanup
  // comes last to see a new one in the same pass.
  group->DelHere<LevelSpawnedSignal>()
      .Add<AsyncLevelSpawner>(std::move(funnels), _levelLoadingView.Get())
      .DelHere<SpawnLevelSignal>()
      .Add<SpawnedLevelCleanupSystem>();

  _progression = std::make_shared<LevelProgressionInfo>();
  _progression->Load();
  mainSystems.Inject(_progression);
  return group;
}

}  // namespace game
