/*
 * Plays an animator state as a timed chain step. The step lasts for the configured seconds, not
 * for a length read from the animation.
 */
#include "ui/core/UAnimScreenSwitch.h"

#include "engine/anim/Animator.h"

namespace UICoreECS {

void UAnimScreenSwitch::StopChain() {
  ATimedSwitcher::StopChain();
  // A stopped routine does not reach its own switch-off, so the animator is disabled here.
  SetAnimEnabled(false);
}

engine::Routine UAnimScreenSwitch::Step(bool show) {
  // Without a hide animation the step relays at once and takes no lock.
  if (!show && !_hideAnim) {
    HideNext(_current);
    co_return;
  }
  LockChain();
  const std::string& state = show ? _showAnimKeyword : _hideAnimKeyword;
  const float seconds = show ? _animTime : _hideTime;
  SetAnimEnabled(true);
  if (engine::Animator* anim = _anim.Get()) anim->Play(state, 0, 0);
  // The wait uses the same clock as the animator, so both keep pace when the time scale changes.
  if (_anim && _anim->UpdateMode == engine::AnimatorUpdateMode::UnscaledTime)
    co_await engine::WaitForSecondsRealtime(seconds);
  else
    co_await engine::WaitForSeconds(seconds);
  // Land exactly on the last frame before the animator stops.
  if (engine::Animator* anim = _anim.Get()) anim->Play(state, 0, 1);
  co_await engine::NextFrame{};
  SetAnimEnabled(false);
  UnlockChain();
  Relay(show);
}

void UAnimScreenSwitch::SetAnimEnabled(bool enabled) {
  if (engine::Animator* anim = _anim.Get()) anim->SetEnabled(enabled);
}

}  // namespace UICoreECS
