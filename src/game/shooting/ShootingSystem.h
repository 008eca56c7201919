#pragma once

#include <memory>

#include "bridge/input/InputComponents.h"
#include "ecs/Ecs.h"
#include "game/shooting/BallFactory.h"
#include "game/shooting/ShootingConfig.h"
#include "game/world/BallComponents.h"
#include "game/world/GameStateComponents.h"
#include "game/world/SessionData.h"

namespace gameui {
class PlayerSettings;
}

namespace game {

// Loads a ball into the slingshot when a drag starts and launches it on release, during game
// play only.
class ShootingSystem final : public ecs::IInitSystem, public ecs::IRunSystem {
 public:
  // Seconds a freshly loaded ball takes to grow to its size.
  static constexpr float GrowTime = 0.25f;
  static constexpr float LoadedScale = 0.05f;

  ShootingSystem(std::shared_ptr<economy::PlayerInventory> inventory,
                 std::shared_ptr<const ShootingConfig> config);
  void Init(ecs::Systems& systems) override;
  void Run(ecs::Systems& systems) override;

 private:
  void Load();
  void Launch();
  void LoadInto(const Slingshot& slingshot);

  std::shared_ptr<const ShootingConfig> _config;
  BallFactory _ballFactory;
  bool hasBullet = false;
  ecs::Inject<SessionData> _session{this};
  ecs::Inject<gameui::PlayerSettings> _settings{this};
  ecs::Inject<ecs::World> _world{this};
  ecs::Filter<ecs::Inc<bridge::OnDragStarted>> _dragStart{this};
  ecs::Filter<ecs::Inc<bridge::OnScreenTapUp>> _up{this};
  ecs::Filter<ecs::Inc<GamePlayState>> _gameplayState{this};
  ecs::Filter<ecs::Inc<Bullet>, ecs::Exc<LaunchedBullet>> _bullet{this};
  ecs::Filter<ecs::Inc<Slingshot>> _slingshot{this};
};

}  // namespace game
