#pragma once

#include <cstdint>

#include "engine/core/Runtime.h"

namespace engine {

// The runtime's clock, advanced once per frame with the real (or simulated) elapsed seconds.
class TimeState final : public Module {
 public:
  static constexpr ModuleId Id = ModuleId::Time;

  void BeginFrame(float unscaledDelta);

  double Seconds = 0;
  double UnscaledSeconds = 0;
  float Delta = 0;
  float UnscaledDelta = 0;
  float Scale = 1;
  float FixedDelta = 0.02f;
  std::int64_t Frames = 0;
  // Frames per second a real-clock frame loop waits for; 0 or less runs as fast as it can.
  int TargetFrameRate = -1;
};

// Frame time as the game sees it, from the current runtime's clock. Scaled time stands still
// at time scale 0.
class Time {
 public:
  static float Seconds() { return static_cast<float>(State().Seconds); }
  static float UnscaledSeconds() { return static_cast<float>(State().UnscaledSeconds); }
  static double SecondsAsDouble() { return State().Seconds; }
  static float Delta() { return State().Delta; }
  static float UnscaledDelta() { return State().UnscaledDelta; }
  static float Scale() { return State().Scale; }
  static void SetScale(float scale) { State().Scale = scale < 0 ? 0 : scale; }
  static float FixedDelta() { return State().FixedDelta; }
  static void SetFixedDelta(float step) { State().FixedDelta = step; }
  static std::int64_t FrameCount() { return State().Frames; }
  static int TargetFrameRate() { return State().TargetFrameRate; }
  static void SetTargetFrameRate(int fps) { State().TargetFrameRate = fps; }

 private:
  static TimeState& State() { return Runtime::Current<TimeState>(); }
};

}  // namespace engine
