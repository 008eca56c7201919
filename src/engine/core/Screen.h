#pragma once

#include "engine/core/Runtime.h"

namespace engine {

// The runtime's view size; the window backend keeps it current, headless runs keep the
// portrait default.
class ScreenState final : public Module {
 public:
  static constexpr ModuleId Id = ModuleId::Screen;
  int Width = 540;
  int Height = 960;
  // Pixels along the bottom edge that something drawn over the game (an ad banner) covers.
  float CoveredBottom = 0;
};

// The size of the game's view in pixels, from the current runtime.
class Screen {
 public:
  static int Width() { return Runtime::Current<ScreenState>().Width; }
  static int Height() { return Runtime::Current<ScreenState>().Height; }
  static float CoveredBottom() { return Runtime::Current<ScreenState>().CoveredBottom; }
  static void SetCoveredBottom(float pixels) {
    Runtime::Current<ScreenState>().CoveredBottom = pixels < 0 ? 0 : pixels;
  }
  static void SetSize(int width, int height) {
    ScreenState& screen = Runtime::Current<ScreenState>();
    screen.Width = width;
    screen.Height = height;
  }
};

}  // namespace engine
