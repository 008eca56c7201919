/*
 * Plays a particle effect and, once armed, destroys its own object when the timer has run out.
 */
#include "game/effects/FxDelayedDestroier.h"

#include "engine/core/Time.h"

namespace game {

void FxDelayedDestroier::Play() {
  if (engine::ParticleSystem* effect = particles.Get()) effect->Play();
}

void FxDelayedDestroier::DelayedDestroy() {
  engine::ParticleSystem* effect = particles.Get();
  // Without an effect the timer is zero, so the object goes at the first update after the arming
  // frame.
  timer = effect ? effect->Duration : 0.0f;
  timerStarted = true;
  _armedFrame = engine::Time::FrameCount();
}

void FxDelayedDestroier::Update() {
  if (!timerStarted || engine::Time::FrameCount() == _armedFrame) return;
  if (timer > 0)
    timer -= engine::Time::Delta();
  else
    engine::Destroy(&GetObject());
}

}  // namespace game
