#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/render/ParticleSystem.h"

namespace game {

// On a ball's area-damage effect: once the ball lets go of it, the effect plays out and its
// object goes away.
class FxDelayedDestroier final : public engine::Behaviour {
 public:
  engine::Ref<engine::ParticleSystem> particles;
  float timer = 0;
  bool timerStarted = false;

  void Play();
  // Arms the self-destruction for the effect's duration from the next frame on.
  void DelayedDestroy();
  void Update() override;

  template <class D>
  static void Describe(D& d) {
    d.Field("particles", &FxDelayedDestroier::particles);
  }

 private:
  // Updates of the arming frame do not count, whichever side of the arming call they run on.
  std::int64_t _armedFrame = -1;
};

}  // namespace game
