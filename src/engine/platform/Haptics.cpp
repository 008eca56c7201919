/*
 * Turns haptic patterns into a log line and, when a rumble function was supplied, into motor
 * strengths and a length. DesktopHaptics::Play logs first and rumbles second, so a pattern shows
 * in the log even without a rumble function. HapticsModule falls back to such a log-only backend
 * when it is given none.
 */
#include "engine/platform/Haptics.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

struct RumbleShape {
  float Low, High;
  int Milliseconds;
};

// Controllers have two motors: the low one feels heavy, the high one sharp.
RumbleShape ShapeOf(HapticPattern pattern) {
  switch (pattern) {
    case HapticPattern::Success:
      return {0.3f, 0.6f, 120};
    case HapticPattern::Failure:
      return {0.6f, 0.2f, 250};
    case HapticPattern::LightImpact:
      return {0.0f, 0.4f, 40};
    case HapticPattern::HeavyImpact:
      return {0.9f, 0.5f, 90};
    case HapticPattern::Vibrate:
      return {0.7f, 0.7f, 400};
  }
  // Reached only by a value outside the enumerators, which gives a rumble of no strength and no
  // length.
  return {0, 0, 0};
}

}  // namespace

std::string_view HapticPatternName(HapticPattern pattern) {
  switch (pattern) {
    case HapticPattern::Success:
      return "Success";
    case HapticPattern::Failure:
      return "Failure";
    case HapticPattern::LightImpact:
      return "LightImpact";
    case HapticPattern::HeavyImpact:
      return "HeavyImpact";
    case HapticPattern::Vibrate:
      return "Vibrate";
  }
  return "Unknown";
}

HapticsModule::HapticsModule(std::unique_ptr<IHaptics> backend)
    : _backend(backend ? std::move(backend) : std::make_unique<DesktopHaptics>()) {}

void DesktopHaptics::Play(HapticPattern pattern) {
  // On the stack: a haptic plays in the middle of a frame, which allocates nothing.
  const std::string_view name = HapticPatternName(pattern);
  // The longest line, "Haptics: LightImpact", takes 20 characters.
  char line[64];
  const int length =
      std::snprintf(line, sizeof line, "Haptics: %.*s", static_cast<int>(name.size()), name.data());
  // snprintf returns a negative number on failure and the untruncated length otherwise, so the
  // clamp keeps the view inside the buffer.
  Log::Info(std::string_view(line, static_cast<size_t>(std::clamp(length, 0, 63))));
  // Calling an empty std::function would throw.
  if (!_rumble) return;
  RumbleShape s = ShapeOf(pattern);
  _rumble(s.Low, s.High, s.Milliseconds);
}

int RecordingHaptics::Count(HapticPattern pattern) const {
  return static_cast<int>(std::count(Played.begin(), Played.end(), pattern));
}

}  // namespace engine
