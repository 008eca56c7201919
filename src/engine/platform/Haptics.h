#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Runtime.h"

namespace engine {

enum class HapticPattern { Success, Failure, LightImpact, HeavyImpact, Vibrate };

// "Success", "Failure", "LightImpact", "HeavyImpact", "Vibrate".
std::string_view HapticPatternName(HapticPattern pattern);

// Where haptic patterns go: the device's motor, a log, a test's record.
class IHaptics {
 public:
  virtual ~IHaptics() = default;
  virtual void Play(HapticPattern pattern) = 0;
};

// The runtime's haptics: where its patterns go.
class HapticsModule final : public Module {
 public:
  static constexpr ModuleId Id = ModuleId::Haptics;
  // Null: a desktop backend that only logs the patterns.
  explicit HapticsModule(std::unique_ptr<IHaptics> backend = nullptr);
  IHaptics& Backend() { return *_backend; }

 private:
  std::unique_ptr<IHaptics> _backend;
};

// The game's haptics, on the current runtime's HapticsModule. Main thread only.
class Haptics {
 public:
  static void Play(HapticPattern pattern) { Backend().Play(pattern); }
  // A plain vibration of the device's default length.
  static void Vibrate() { Play(HapticPattern::Vibrate); }
  static IHaptics& Backend() { return Runtime::Current<HapticsModule>().Backend(); }
};

// Logs "Haptics: <pattern>" and, when given a rumble function (the SDL input backend's game
// controllers), rumbles with a strength and length that suit the pattern.
class DesktopHaptics final : public IHaptics {
 public:
  using Rumble = std::function<void(float lowFrequency, float highFrequency, int milliseconds)>;
  DesktopHaptics() = default;
  explicit DesktopHaptics(Rumble rumble) : _rumble(std::move(rumble)) {}
  void Play(HapticPattern pattern) override;

 private:
  Rumble _rumble;
};

// Test double: remembers every pattern in order.
class RecordingHaptics final : public IHaptics {
 public:
  void Play(HapticPattern pattern) override { Played.push_back(pattern); }
  int Count(HapticPattern pattern) const;
  void Clear() { Played.clear(); }

  std::vector<HapticPattern> Played;
};

}  // namespace engine
