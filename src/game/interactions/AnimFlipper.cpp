/*
 * Loops through random animations: picks a clip index, writes it to the animator's state parameter
 * and waits for that clip's length. The routine ends when the animator is gone or disabled, or has
 * no controller or clips; only another DoFlipper call starts it again.
 */
#include "game/interactions/AnimFlipper.h"

#include "engine/core/Random.h"

namespace game {

void AnimFlipper::DoFlipper(engine::Animator* animator, RandomFace* randomFace) {
  _animator = animator;
  _randomFace = randomFace;
  StartRoutine(Flip());
}

engine::Routine AnimFlipper::Flip() {
  for (;;) {
    // Fetched again after every wait, since the animator may have gone in the meantime.
    engine::Animator* animator = _animator.Get();
    if (!animator || !animator->Enabled() || !animator->Controller()) co_return;
    engine::AnimatorController& controller = *animator->Controller();
    if (!controller.Prepared()) controller.Prepare();
    const auto& clips = controller.AnimationClips();
    if (clips.empty()) co_return;
    const int i = engine::Random::Range(0, static_cast<int>(clips.size()));
    animator->SetInteger(StateParameter, i);
    // The wait fits the motion only if state i of the controller plays clip i.
    const float length = clips[i] ? clips[i]->GetLength() : 0.0f;
    // A clip without length still yields, so the loop never spins within one frame.
    if (length > 0)
      co_await engine::WaitForSeconds(length);
    else
      co_await engine::NextFrame();
  }
}

}  // namespace game
