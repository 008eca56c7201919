#pragma once

#include "ecs/Ecs.h"
#include "game/world/GameStateComponents.h"
#include "game/world/LevelObjectComponents.h"

namespace game {

// Wins the round once no target is left, or on a bonus level once at most a tenth of its
// blocks remain.
class RoundCompletionTracker final : public ecs::IRunSystem {
 public:
  static constexpr float BonusBlocksLeft = 0.1f;

  void Run(ecs::Systems& systems) override;

 private:
  bool BonusCleared();

  ecs::Inject<ecs::World> _world{this};
  ecs::Filter<ecs::Inc<BonusLevelTag>> _bonus{this};
  ecs::Filter<ecs::Inc<Block>> _blocks{this};
  ecs::Filter<ecs::Inc<GamePlayState>> _signal{this};
  ecs::Filter<ecs::Inc<StateEnter>> _enter{this};
  ecs::Filter<ecs::Inc<TargetDummy>> _dummy{this};
};

}  // namespace game
