#pragma once

namespace engine {

// The size of the game's view in pixels; the window backend keeps it current, headless runs
// keep the portrait default.
class Screen {
 public:
  static int Width() { return _width; }
  static int Height() { return _height; }
  static void SetSize(int width, int height) {
    _width = width;
    _height = height;
  }

 private:
  static inline int _width = 540;
  static inline int _height = 960;
};

}  // namespace engine
