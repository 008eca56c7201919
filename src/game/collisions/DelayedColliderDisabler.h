#pragma once

#include "engine/core/Behaviour.h"
#include "engine/physics/Collider.h"

namespace game {

// Disables a collider after a delay of scaled time, then removes itself.
class DelayedColliderDisabler final : public engine::Behaviour {
 public:
  DelayedColliderDisabler() = default;
  DelayedColliderDisabler(engine::Collider& target, float delay)
      : _target(&target), _remaining(delay) {}

  void Update() override;

 private:
  engine::Ref<engine::Collider> _target;
  float _remaining = 0;
};

}  // namespace game
