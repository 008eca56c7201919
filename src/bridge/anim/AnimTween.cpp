/*
 * Restarts an animation and disables its animator after a set time.
 */
#include "bridge/anim/AnimTween.h"

namespace bridge {

void AnimTween::Do() {
  // A stopper left from an earlier call would disable the animator partway through the new play.
  if (_stopper) StopRoutine(_stopper);
  _stopper = 0;
  if (engine::Animator* animator = _animator.Get()) {
    animator->SetEnabled(true);
    animator->Play(_animKey, 0, 0);
  }
  _stopper = StartRoutine(Stopper());
}

engine::Routine AnimTween::Stopper() {
  co_await engine::WaitForSeconds(_endTime);
  if (engine::Animator* animator = _animator.Get()) animator->SetEnabled(false);
  _stopper = 0;
}

}  // namespace bridge
