#pragma once

namespace bridge {

// The primary pointer as the input systems see it in one frame, read from the engine's input.
struct PointerState {
  bool WentDown = false;
  bool WentUp = false;
  bool Held = false;
  float X = 0;  // Normalised: pixels / screen width.
  float Y = 0;  // Normalised: pixels / screen height, growing upward.

  static PointerState Read();
};

}  // namespace bridge
