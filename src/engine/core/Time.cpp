/*
 * Advances the clock: a 0.02 s frame at Scale 0.5 adds 0.01 to Seconds.
 */
#include "engine/core/Time.h"

namespace engine {

void TimeState::BeginFrame(float unscaledDelta) {
  UnscaledDelta = unscaledDelta;
  Delta = unscaledDelta * Scale;
  UnscaledSeconds += unscaledDelta;
  Seconds += Delta;
  ++Frames;
}

}  // namespace engine
