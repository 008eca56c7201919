#pragma once

#include "engine/anim/Animator.h"
#include "engine/routines/Routine.h"
#include "game/interactions/RandomFace.h"

namespace game {

// Keeps a standing dummy fidgeting: plays a random clip of its controller after another, for as
// long as its animator stays enabled.
class AnimFlipper final : public engine::Behaviour {
 public:
  static constexpr const char* StateParameter = "State";

  void DoFlipper(engine::Animator* animator, RandomFace* randomFace);

  template <class D>
  static void Describe(D& d) {
    d.Field("_animator", &AnimFlipper::_animator);
    d.Field("_randomFace", &AnimFlipper::_randomFace);
  }

 private:
  engine::Routine Flip();

  engine::Ref<engine::Animator> _animator;
  engine::Ref<RandomFace> _randomFace;
};

}  // namespace game
