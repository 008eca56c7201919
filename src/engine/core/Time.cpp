#include "engine/core/Time.h"

namespace engine {

void Time::BeginFrame(float unscaledDelta) {
  _state.UnscaledDeltaTime = unscaledDelta;
  _state.DeltaTime = unscaledDelta * _state.TimeScale;
  _state.UnscaledTime += unscaledDelta;
  _state.Time += _state.DeltaTime;
  ++_state.FrameCount;
}

void Time::Reset() {
  float fixed = _state.FixedDeltaTime;
  _state = detail::TimeState{};
  _state.FixedDeltaTime = fixed;
}

}  // namespace engine
