/*
 * Colour, angle and rotation helpers on top of glm. Angles come and go in degrees and become
 * radians inside. Euler and EulerAngles must keep the same axis order, or reading a rotation back
 * would give other angles.
 */
#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>

namespace engine {

Color Color::Lerp(const Color& a, const Color& b, float t) {
  t = math::Clamp01(t);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

namespace math {

Quat Euler(const Vec3& d) {
  Quat qx = glm::angleAxis(d.x * Deg2Rad, Right);
  Quat qy = glm::angleAxis(d.y * Deg2Rad, Up);
  Quat qz = glm::angleAxis(d.z * Deg2Rad, Forward);
  // The rightmost factor acts first.
  return qy * qx * qz;
}

Vec3 EulerAngles(const Quat& q) {
  glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  // glm is column-major: element (row r, column c) is m[c][r].
  auto at = [&m](int r, int c) { return m[c][r]; };
  // In this order element (1, 2) is -sin(x). Rounding can push it just past 1, where asin would
  // give NaN, hence the clamp.
  float sx = std::clamp(-at(1, 2), -1.0f, 1.0f);
  float x = std::asin(sx);
  float y, z;
  if (std::abs(sx) < 0.99999f) {
    y = std::atan2(at(0, 2), at(2, 2));
    z = std::atan2(at(1, 0), at(1, 1));
  } else {
    // With x near 90 or -90 degrees, Y and Z turn about the same axis and cannot be told apart, so
    // the whole turn goes to y.
    y = std::atan2(-at(2, 0), at(0, 0));
    z = 0;
  }
  auto wrap = [](float rad) {
    float deg = Repeat(rad * Rad2Deg, 360.0f);
    // A tiny negative angle such as -0.0001 wraps to 359.9999 and is reported as 0.
    return deg >= 359.9995f ? 0.0f : deg;
  };
  return {wrap(x), wrap(y), wrap(z)};
}

Quat AngleAxis(float degrees, const Vec3& axis) {
  return glm::angleAxis(degrees * Deg2Rad, glm::normalize(axis));
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
  if (glm::length(forward) < 1e-6f) return Identity;
  Vec3 f = glm::normalize(forward);
  Vec3 r = glm::cross(up, f);
  // Forward is parallel to up, so their cross product has no direction. For forward straight up or
  // down this picks +X as right.
  if (glm::length(r) < 1e-6f) r = glm::cross(Vec3{0, 0, -1} * f.y, f) + Vec3{1e-6f, 0, 0};
  r = glm::normalize(r);
  Vec3 u = glm::cross(f, r);
  glm::mat3 m(r, u, f);  // Columns: right, up, forward.
  return glm::normalize(glm::quat_cast(m));
}

float Repeat(float value, float length) {
  // floor rounds down for negatives too: Repeat(-30, 360) is -30 + 360 = 330.
  float r = value - std::floor(value / length) * length;
  return r < 0 ? r + length : r;
}

float Clamp01(float v) {
  return std::clamp(v, 0.0f, 1.0f);
}
float Lerp(float a, float b, float t) {
  return a + (b - a) * Clamp01(t);
}

float MoveTowards(float current, float target, float maxDelta) {
  if (std::abs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta) {
  Vec3 d = target - current;
  float len = glm::length(d);
  // Returning the target prevents overshoot. The zero test guards the division below when maxDelta
  // is negative.
  if (len <= maxDelta || len == 0.0f) return target;
  return current + d / len * maxDelta;
}

}  // namespace math
}  // namespace engine
