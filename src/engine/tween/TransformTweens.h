#pragma once

#include <functional>

#include "engine/core/Math.h"
#include "engine/tween/Tweener.h"

namespace engine {
class Transform;
}

// Tween shortcuts. Transform tweens belong to the transform's object (kill them with
// `Tweener::Kill(object)` or `Tweener::Kill(&transform)`) and stop quietly when it is
// destroyed. Every tween starts from the value it finds when it begins.
namespace engine::tween {

Tween Move(Transform& transform, const Vec3& to, float seconds);  // World position.
Tween LocalMove(Transform& transform, const Vec3& to, float seconds);
Tween Scale(Transform& transform, const Vec3& to, float seconds);  // Local scale.
Tween Scale(Transform& transform, float to, float seconds);
// Rotations take the shorter way to the target Euler angles (degrees).
Tween Rotate(Transform& transform, const Vec3& eulerTo, float seconds);
Tween LocalRotate(Transform& transform, const Vec3& eulerTo, float seconds);
// Swings the local position (or scale) by `punch` and back, `vibrato` swings over the time;
// `elasticity` (0..1) is how far each swing goes back past the start.
Tween PunchPosition(Transform& transform, const Vec3& punch, float seconds, int vibrato = 10,
                    float elasticity = 1);
Tween PunchScale(Transform& transform, const Vec3& punch, float seconds, int vibrato = 10,
                 float elasticity = 1);
// Jitters the local position up to `strength` away, dying out, and ends where it began.
Tween ShakePosition(Transform& transform, float seconds, float strength = 1, int vibrato = 10);

// Any value behind a getter and a setter. Give an engine object, component or transform as
// `target` to have the tween end with it; any other pointer only serves as the key for
// Tweener::Kill.
Tween To(std::function<float()> get, std::function<void(float)> set, float to, float seconds,
         TweenTarget target = {});
Tween To(std::function<Vec3()> get, std::function<void(const Vec3&)> set, const Vec3& to,
         float seconds, TweenTarget target = {});
Tween To(std::function<Color()> get, std::function<void(const Color&)> set, const Color& to,
         float seconds, TweenTarget target = {});

// Packing for tween values (also used by other modules' shortcuts).
inline Vec4 Pack(float v) {
  return Vec4(v, 0, 0, 0);
}
inline Vec4 Pack(const Vec2& v) {
  return Vec4(v.x, v.y, 0, 0);
}
inline Vec4 Pack(const Vec3& v) {
  return Vec4(v, 0);
}
inline Vec4 Pack(const Color& c) {
  return Vec4(c.r, c.g, c.b, c.a);
}
inline Vec4 Pack(const Quat& q) {
  return Vec4(q.x, q.y, q.z, q.w);
}
inline Color UnpackColor(const Vec4& v) {
  return Color{v.x, v.y, v.z, v.w};
}
inline Quat UnpackRotation(const Vec4& v) {
  return Quat(v.w, v.x, v.y, v.z);
}

}  // namespace engine::tween
