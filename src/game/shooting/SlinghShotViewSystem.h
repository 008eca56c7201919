#pragma once

#include <memory>

#include "ecs/Ecs.h"
#include "game/levels/LevelComponents.h"
#include "game/world/BallComponents.h"

namespace economy {
class PlayerInventory;
}

namespace game {

// Owns the slingshot entity and keeps its view a clone of the player's selected slingshot;
// every new level starts with the template's aim.
class SlinghShotViewSystem final : public ecs::IInitSystem,
                                   public ecs::IRunSystem,
                                   public ecs::IDestroySystem {
 public:
  explicit SlinghShotViewSystem(std::shared_ptr<economy::PlayerInventory> inventory)
      : _inventory(std::move(inventory)) {}
  void Init(ecs::Systems& systems) override;
  void Run(ecs::Systems& systems) override;
  void Destroy(ecs::Systems& systems) override;

 private:
  engine::Ref<SlinghshotView> CloneSelected() const;
  void ReplaceViews();
  void ResetAim();

  std::shared_ptr<economy::PlayerInventory> _inventory;
  int _selectionToken = 0;
  bool _requiresUpadte = false;
  ecs::Inject<ecs::World> _world{this};
  ecs::Filter<ecs::Inc<Slingshot>> _slingshot{this};
  ecs::Filter<ecs::Inc<LevelSpawnedSignal>> _spawned{this};
};

}  // namespace game
