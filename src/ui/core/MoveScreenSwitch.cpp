/*
 * Slides a transform to an anchor in a routine that holds the screen's lock, then relays the
 * chain. The start position is read once, but the target is read again each frame, so the slide
 * follows an anchor that moves.
 */
#include "ui/core/MoveScreenSwitch.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace UICoreECS {

namespace {

engine::Vec3 PositionOf(const engine::TransformRef& t) {
  return t ? t->Position() : engine::Vec3(0);
}

}  // namespace

engine::Routine MoveScreenSwitch::Step(bool show) {
  const engine::TransformRef& from = show ? _hidepoint : _showPoint;
  const engine::TransformRef& to = show ? _showPoint : _hidepoint;
  LockChain();
  const float startTime = engine::Time::Seconds();
  const engine::Vec3 start = PositionOf(from);
  for (;;) {
    const float elapsed = engine::Time::Seconds() - startTime;
    // Leaving before the division covers a zero _transitionTime: 0 >= 0 ends the loop at once.
    // With 0.5 of 2 seconds elapsed, t is 0.25.
    if (elapsed >= _transitionTime) break;
    const float t = std::clamp(elapsed / _transitionTime, 0.0f, 1.0f);
    if (_screenTransform) _screenTransform->SetPosition(glm::mix(start, PositionOf(to), t));
    co_await engine::NextFrame{};
  }
  if (_screenTransform) _screenTransform->SetPosition(PositionOf(to));
  // The lock is released before the relay; otherwise a timed switcher next in the chain would take
  // it and stop this routine while it is still relaying.
  UnlockChain();
  Relay(show);
}

void MoveScreenSwitch::Skip(bool show) {
  const engine::TransformRef& to = show ? _showPoint : _hidepoint;
  if (_screenTransform) _screenTransform->SetPosition(PositionOf(to));
  Relay(show);
}

}  // namespace UICoreECS
