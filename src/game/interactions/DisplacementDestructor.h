#pragma once

#include "bridge/time/DestroyTag.h"
#include "bridge/time/TimeService.h"
#include "bridge/viewhub/UView.h"
#include "economy/wallets/WalletsFacade.h"
#include "ecs/Ecs.h"
#include "game/collisions/PhysicsConfig.h"
#include "game/world/GameStateComponents.h"
#include "game/world/LevelObjectComponents.h"

namespace game {

// During play, schedules whatever was knocked too far from where it was spawned; on a bonus
// level each block knocked away adds a coin to the round reward. Checked twice a second of
// game time, since it reads the transform of every block and dummy.
class DisplacementDestructor final : public ecs::IRunSystem {
 public:
  static constexpr float Period = 0.5f;

  explicit DisplacementDestructor(const PhysicsConfig& config)
      : _minKillDisplacement(config.MinKillDisplacement),
        _lifeTime(config.DestructedItemLifeTime) {}
  void Run(ecs::Systems& systems) override;

 private:
  float _minKillDisplacement;
  float _lifeTime;
  float _lastCheck = -100;
  ecs::Inject<bridge::TimeService> _time{this};
  ecs::Inject<economy::WalletsFacade> _wallets{this};
  ecs::Filter<ecs::Inc<GamePlayState>> _gameplay{this};
  ecs::Filter<ecs::Inc<BonusLevelTag>> _bonus{this};
  ecs::Filter<ecs::Inc<InitialPoint, bridge::UView>, ecs::Exc<bridge::DestroyTag>> _placed{this};
};

}  // namespace game
