#pragma once

#include "bridge/time/DestroyTag.h"
#include "ecs/Ecs.h"
#include "game/world/BallComponents.h"
#include "game/world/GameStateComponents.h"
#include "game/world/LevelObjectComponents.h"
#include "game/world/SessionData.h"

namespace game {

// Loses the round on a tick of game play when no ball is left to load or in play and nothing
// that could still win it is on its way out.
class RoundFailedTracker final : public ecs::IRunSystem {
 public:
  void Run(ecs::Systems& systems) override;

 private:
  bool Failed() const;

  ecs::Inject<SessionData> _session{this};
  ecs::Inject<ecs::World> _world{this};
  ecs::Filter<ecs::Inc<Block, bridge::DestroyTag>> _destructableBlocks{this};
  ecs::Filter<ecs::Inc<FixedTrack>> _track{this};
  ecs::Filter<ecs::Inc<BonusLevelTag>> _bonusLevel{this};
  ecs::Filter<ecs::Inc<GamePlayState>> _gameplay{this};
  ecs::Filter<ecs::Inc<TargetDummy, bridge::DestroyTag>> _destructableDummies{this};
  ecs::Filter<ecs::Inc<StateEnter>> _stateEnter{this};
  ecs::Filter<ecs::Inc<Bullet>> _aliveBullets{this};
};

}  // namespace game
