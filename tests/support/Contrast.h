#pragma once

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"

namespace testsupport {

// Relative luminance and contrast ratio as the web's accessibility guidelines define them.
inline float Luminance(const engine::Color& c) {
  auto linear = [](float v) {
    return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
  };
  return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}

inline float Contrast(const engine::Color& a, const engine::Color& b) {
  const float la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// `top` blended over an opaque `bottom`, as the renderer blends.
inline engine::Color Over(const engine::Color& top, const engine::Color& bottom) {
  auto mix = [&](float t, float b) { return t * top.a + b * (1 - top.a); };
  return {mix(top.r, bottom.r), mix(top.g, bottom.g), mix(top.b, bottom.b), 1};
}

}  // namespace testsupport
