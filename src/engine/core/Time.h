#pragma once

#include <cstdint>

namespace engine {

namespace detail {
struct TimeState {
  double Time = 0;
  double UnscaledTime = 0;
  float DeltaTime = 0;
  float UnscaledDeltaTime = 0;
  float TimeScale = 1;
  float FixedDeltaTime = 0.02f;
  std::int64_t FrameCount = 0;
};
}  // namespace detail

// Frame time as the game sees it. Scaled time stands still at time scale 0.
class Time {
 public:
  static float Seconds() { return static_cast<float>(_state.Time); }
  static float UnscaledSeconds() { return static_cast<float>(_state.UnscaledTime); }
  static double SecondsAsDouble() { return _state.Time; }
  static float Delta() { return _state.DeltaTime; }
  static float UnscaledDelta() { return _state.UnscaledDeltaTime; }
  static float Scale() { return _state.TimeScale; }
  static void SetScale(float scale) { _state.TimeScale = scale < 0 ? 0 : scale; }
  static float FixedDelta() { return _state.FixedDeltaTime; }
  static void SetFixedDelta(float step) { _state.FixedDeltaTime = step; }
  static std::int64_t FrameCount() { return _state.FrameCount; }

  // Driven by the runtime once per frame with the real (or simulated) elapsed seconds.
  static void BeginFrame(float unscaledDelta);
  static void Reset();

 private:
  static inline detail::TimeState _state{};
};

}  // namespace engine
