#pragma once

#include "ecs/Ecs.h"
#include "engine/core/Object.h"
#include "game/world/GameStateComponents.h"

namespace game {

// Confetti while the round-completed state lasts.
class RoundCompletedParticlesEffector final : public ecs::IRunSystem {
 public:
  // Makes the one confetti copy, hidden.
  explicit RoundCompletedParticlesEffector(const engine::Ref<engine::Object>& confetti);
  void Run(ecs::Systems& systems) override;

  engine::Object* Confetti() const { return _confetti.Get(); }

 private:
  engine::Ref<engine::Object> _confetti;
  ecs::Filter<ecs::Inc<RoundCompletedState, StateEnter>> _completed{this};
  ecs::Filter<ecs::Inc<NextLevelState, StateEnter>> _nextLevel{this};
};

}  // namespace game
