#pragma once

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/routines/Routine.h"

namespace bridge {

// Plays one animator state for a fixed time when asked, then switches the animator off.
class AnimTween final : public engine::Behaviour {
 public:
  template <class D>
  static void Describe(D& d) {
    d.Field("_animator", &AnimTween::_animator);
    d.Field("_animKey", &AnimTween::_animKey);
    d.Field("_endTime", &AnimTween::_endTime);
  }

  // Bound to a control or an animation event; calling again restarts the animation and wait.
  void Do();

  engine::Ref<engine::Animator> _animator;
  std::string _animKey;
  float _endTime = 1;

 private:
  engine::Routine Stopper();
  engine::RoutineId _stopper = 0;
};

}  // namespace bridge
