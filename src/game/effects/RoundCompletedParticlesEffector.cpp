/*
 * Keeps one confetti copy, shown on entering the round-completed state and hidden on entering the
 * next-level state. In between, Run leaves it as it is.
 */
#include "game/effects/RoundCompletedParticlesEffector.h"

#include "engine/assets/Instantiate.h"
#include "engine/core/Log.h"

namespace game {

RoundCompletedParticlesEffector::RoundCompletedParticlesEffector(
    const engine::Ref<engine::Object>& confetti) {
  const engine::Object* original = confetti.Get();
  if (!original) {
    engine::Log::Error("RoundCompletedParticlesEffector: no confetti template; none plays");
    // The reference stays empty, so Run returns at once from then on.
    return;
  }
  engine::Object* copy = engine::Instantiate(*original);
  if (copy) copy->SetActive(false);
  _confetti = copy;
}

void RoundCompletedParticlesEffector::Run(ecs::Systems&) {
  engine::Object* confetti = _confetti.Get();
  if (!confetti) return;
  // If both states are entered in the same frame, completion wins.
  if (!_completed.IsEmpty())
    confetti->SetActive(true);
  else if (!_nextLevel.IsEmpty())
    confetti->SetActive(false);
}

}  // namespace game
