#pragma once

#include <memory>
#include <vector>

#include "bridge/time/DestroyTag.h"
#include "bridge/time/TimeService.h"
#include "ecs/Ecs.h"
#include "game/scenery/CloudsConfig.h"
#include "game/world/LevelObjectComponents.h"

namespace game {

// Clouds pop in at either side of the sky in random batches, drift across, shrink away at the
// end of their life and go back to a pool; their objects outlive the entities and the levels.
class CloudsSystem final : public ecs::IRunSystem {
 public:
  static constexpr int kInitialClouds = 4;

  explicit CloudsSystem(std::shared_ptr<CloudsConfig> config) : _config(std::move(config)) {}
  void Run(ecs::Systems& systems) override;

  int PooledCount() const { return static_cast<int>(_cloudsPool.size()); }

  float LastSpawnTime = -1000;
  float SpawnDelay = 0;
  int CloudsBatch = 0;

 private:
  void SpawnBatch(ecs::World& world);
  void CreateCloud(ecs::World& world, const engine::Vec3& spread);
  void FillPool();
  engine::Object* NewView();
  engine::Object* TakeView();
  void Age(Cloud& cloud, float& destroyTime);
  void Retire(Cloud& cloud, engine::Object& view);

  std::shared_ptr<CloudsConfig> _config;
  // Oldest first; filled at the start so a batch in play instantiates nothing.
  std::vector<engine::Ref<engine::Object>> _cloudsPool;
  bool _initialCloudsSpawned = false;
  bool _warnedNoTemplate = false;
  ecs::Inject<bridge::TimeService> _time{this};
  ecs::Filter<ecs::Inc<Cloud, bridge::DestroyTag>> _clouds{this};
};

}  // namespace game
