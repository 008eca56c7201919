#pragma once

#include <cstdlib>
#include <memory>
#include <string>

#include <stb/stb_image.h>

namespace testsupport {

// A screenshot read back for pixel statistics (rows from the top).
struct Screenshot {
  int W = 0, H = 0;
  std::unique_ptr<unsigned char, void (*)(void*)> Pixels{nullptr, stbi_image_free};

  static Screenshot Load(const std::string& path) {
    Screenshot s;
    int channels = 0;
    s.Pixels.reset(stbi_load(path.c_str(), &s.W, &s.H, &channels, 4));
    return s;
  }
  explicit operator bool() const { return static_cast<bool>(Pixels); }
  const unsigned char* At(int x, int y) const {
    return Pixels.get() + static_cast<std::ptrdiff_t>(y * W + x) * 4;
  }

  // Pixels in rows [y0, y1) and columns [x0, x1) that satisfy `test`.
  template <class Test>
  int Count(int y0, int y1, Test test, int x0 = 0, int x1 = -1) const {
    if (x1 < 0) x1 = W;
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += test(At(x, y)) ? 1 : 0;
    return n;
  }
};

inline bool Near(const unsigned char* p, int r, int g, int b, int tolerance) {
  return std::abs(p[0] - r) <= tolerance && std::abs(p[1] - g) <= tolerance &&
         std::abs(p[2] - b) <= tolerance;
}

}  // namespace testsupport
