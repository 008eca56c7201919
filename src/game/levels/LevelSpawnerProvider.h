#pragma once

#include <memory>

#include "app/ISystemsProvider.h"
#include "engine/core/Behaviour.h"
#include "game/levels/ConfigLevels.h"
#include "game/levels/LevelLoadingView.h"
#include "game/levels/LevelProgressionInfo.h"

namespace game {

// Puts level loading into the world: chooses the funnel, builds the "LevelSpawner" group and
// injects the stored level progression into every system.
class LevelSpawnerProvider final : public engine::Behaviour, public app::ISystemsProvider {
 public:
  template <class D>
  static void Describe(D& d) {
    d.Field("_configLevels", &LevelSpawnerProvider::_configLevels);
    d.Field("_levelLoadingView", &LevelSpawnerProvider::_levelLoadingView);
  }

  std::unique_ptr<ecs::Systems> GetSystems(ecs::World& world, ecs::Systems& endFrame,
                                           ecs::Systems& mainSystems) override;

  void SetConfigLevels(std::shared_ptr<ConfigLevels> config) { _configLevels = std::move(config); }
  void SetLevelLoadingView(LevelLoadingView* view) { _levelLoadingView = view; }
  // The progression injected by the last GetSystems.
  const std::shared_ptr<LevelProgressionInfo>& Progression() const { return _progression; }

  // Length of the funnel chosen at start; analytics count level loops with it.
  int CurrentNumOfLevels = 0;

 private:
  std::shared_ptr<ConfigLevels> _configLevels;
  engine::Ref<LevelLoadingView> _levelLoadingView;
  std::shared_ptr<LevelProgressionInfo> _progression;
};

}  // namespace game
