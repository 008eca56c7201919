#pragma once

#include <memory>
#include <vector>

#include "bridge/time/TimeService.h"
#include "ecs/Ecs.h"
#include "game/levels/LevelComponents.h"
#include "game/levels/LevelList.h"
#include "game/levels/LevelLoadingView.h"
#include "game/levels/LevelProgressionInfo.h"
#include "game/world/HudComponents.h"
#include "game/world/SessionData.h"

namespace engine {
class Prefab;
}

namespace game {

// Loads the next level in the background when asked, and instantiates it no sooner than
// MinLoadSeconds after the request, so the loading view never just flickers. Every element of
// the new level becomes an entity; the previous level is marked for cleanup at the request.
// A level that does not load is logged and skipped: the stored counter moves on to the next
// one, so no file can hold a player on a level; when none of the funnel loads, the previous
// level stays.
class AsyncLevelSpawner final : public ecs::IRunSystem {
 public:
  static constexpr float MinLoadSeconds = 0.35f;
  // Entities a round adds on top of its level's, reserved when the level spawns.
  static constexpr int kPlayEntities = 256;

  // `loadingView` may be null.
  AsyncLevelSpawner(std::vector<std::shared_ptr<LevelList>> funnels, LevelLoadingView* loadingView);

  void Run(ecs::Systems& systems) override;

 private:
  void FinishLoads();
  void Spawn(ecs::Entity assetEntity, const engine::Prefab& prefab);
  void SpawnElements(engine::Object& instance);
  void DropFailedLoad(ecs::Entity assetEntity);
  void HandleRequest();
  void StartLoad();
  int ChooseFunnelId() const;

  std::vector<std::shared_ptr<LevelList>> _funnels;
  engine::Ref<LevelLoadingView> _loadingView;
  // The funnel of the last request, and how many of its levels failed since one loaded.
  const LevelList* _funnel = nullptr;
  int _failedInRow = 0;

  ecs::Inject<bridge::TimeService> _time{this};
  ecs::Inject<ecs::World> _world{this};
  ecs::Inject<LevelProgressionInfo> _progression{this};
  ecs::Inject<SessionData> _session{this};
  ecs::Filter<ecs::Inc<SpawnLevelSignal>> _request{this};
  ecs::Filter<ecs::Inc<AsyncLevelAsset>, ecs::Exc<AssetSpawnedTag>> _loading{this};
  ecs::Filter<ecs::Inc<AsyncLevelAsset, AssetSpawnedTag>> _spawned{this};
  ecs::Filter<ecs::Inc<LevelEntityTag>> _levelEntities{this};
  ecs::Filter<ecs::Inc<RemainingBallsView>> _remainingBalls{this};
};

}  // namespace game
