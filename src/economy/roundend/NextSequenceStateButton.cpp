/*
 * Turns presses into steps of the scene's round-end walk, at a limited rate.
 */
#include "economy/roundend/NextSequenceStateButton.h"

#include "economy/roundend/RoundEndSequenceRunner.h"
#include "engine/core/Time.h"

namespace economy {

namespace {
constexpr float kPressInterval = 1;
}

void NextSequenceStateButton::OnPointerDown(const engine::PointerEventData&) {
  Press();
}

void NextSequenceStateButton::Press() {
  const float now = engine::Time::Seconds();
  if (now - _lastPressTime < kPressInterval) return;
  RoundEndSequenceRunner* runner = RoundEndSequenceRunner::InScene();
  if (!runner) return;
  // Set only once a runner is found, so a press without one does not start the wait.
  _lastPressTime = now;
  runner->MoveNext();
}

}  // namespace economy
