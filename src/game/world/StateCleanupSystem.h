#pragma once

#include "ecs/Ecs.h"
#include "game/world/GameStateComponents.h"

namespace game {

// When a new state entered this frame, every older state entity goes.
class StateCleanupSystem final : public ecs::IRunSystem {
 public:
  void Run(ecs::Systems& systems) override;

 private:
  ecs::Filter<ecs::Inc<StateEnter>> _entered{this};
  ecs::Filter<ecs::Inc<GameState>, ecs::Exc<StateEnter>> _old{this};
};

}  // namespace game
