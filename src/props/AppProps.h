#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Time.h"

namespace props {

// Application-wide settings that screen props read and write.
class Application {
 public:
  // Frames per second the frame loop aims for; -1 leaves it to the platform. The real-clock
  // frame loop waits for it; the simulated clock and headless runs never wait.
  static int TargetFrameRate() { return engine::Time::TargetFrameRate(); }
  static void SetTargetFrameRate(int fps) { engine::Time::SetTargetFrameRate(fps); }
  static const std::string& Version() { return _version; }
  static void SetVersion(std::string version) { _version = std::move(version); }

 private:
  static inline std::string _version = "1.0.0";
};

// Asks for a steady 60 frames per second as soon as it exists.
class SetTargetFPS final : public engine::Behaviour {
 public:
  static constexpr int FrameRate = 60;
  void Awake() override { Application::SetTargetFrameRate(FrameRate); }
};

// Shows the application's version in the text on its object.
class VersionText final : public engine::Behaviour {
 public:
  void Start() override;
};

}  // namespace props
