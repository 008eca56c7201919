#pragma once

#include <memory>
#include <vector>

#include "ecs/Ecs.h"
#include "engine/core/Behaviour.h"

namespace app {

// The world host of the game scene: builds the world and its main group on enable, runs the
// group once per frame, and tears both down on disable or destruction.
class EcsStartup final : public engine::Behaviour {
 public:
  template <class D>
  static void Describe(D& d) {
    d.Field("_systemProviders", &EcsStartup::_systemProviders);
  }

  void OnEnable() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

  ecs::World* World() const { return _world.get(); }
  ecs::Systems* MainSystems() const { return _systems.get(); }
  // Entries may be behaviours or assets; those that are not providers are skipped.
  std::vector<engine::Ref<engine::Trackable>>& SystemProviders() { return _systemProviders; }

 private:
  void Teardown();

  std::vector<engine::Ref<engine::Trackable>> _systemProviders;
  std::unique_ptr<ecs::World> _world;
  std::unique_ptr<ecs::Systems> _systems;
};

}  // namespace app
