#include "engine/tween/TransformTweens.h"

#include <utility>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine::tween {

namespace {

Transform& T(void* context) {
  return *static_cast<Transform*>(context);
}

void GetPosition(void* c, Vec4& out) {
  out = Pack(T(c).Position());
}
void SetPosition(void* c, const Vec4& v) {
  T(c).SetPosition(Vec3(v));
}
void GetLocalPosition(void* c, Vec4& out) {
  out = Pack(T(c).LocalPosition());
}
void SetLocalPosition(void* c, const Vec4& v) {
  T(c).SetLocalPosition(Vec3(v));
}
void GetScale(void* c, Vec4& out) {
  out = Pack(T(c).LocalScale());
}
void SetScale(void* c, const Vec4& v) {
  T(c).SetLocalScale(Vec3(v));
}
void GetRotation(void* c, Vec4& out) {
  out = Pack(T(c).Rotation());
}
void SetRotation(void* c, const Vec4& v) {
  T(c).SetRotation(UnpackRotation(v));
}
void GetLocalRotation(void* c, Vec4& out) {
  out = Pack(T(c).LocalRotation());
}
void SetLocalRotation(void* c, const Vec4& v) {
  T(c).SetLocalRotation(UnpackRotation(v));
}

TweenSpec On(Transform& transform, void (*get)(void*, Vec4&), void (*set)(void*, const Vec4&)) {
  TweenSpec spec;
  spec.Kind = TweenValueKind::Vector3;
  spec.Target = TweenTarget(&transform);
  spec.Get = get;
  spec.Set = set;
  spec.Context = &transform;
  return spec;
}

Tween StartTo(TweenSpec spec, const Vec4& to, float seconds) {
  spec.To = to;
  spec.Duration = seconds;
  return Tweener::Start(std::move(spec));
}

Tween StartRotation(TweenSpec spec, const Vec3& eulerTo, float seconds) {
  spec.Kind = TweenValueKind::Rotation;
  return StartTo(std::move(spec), Pack(math::Euler(eulerTo)), seconds);
}

Tween StartPunch(TweenSpec spec, const Vec3& punch, float seconds, int vibrato, float elasticity) {
  spec.Shape = TweenShape::Punch;
  spec.Vibrato = vibrato;
  spec.Elasticity = math::Clamp01(elasticity);
  return StartTo(std::move(spec), Pack(punch), seconds);
}

}  // namespace

Tween Move(Transform& transform, const Vec3& to, float seconds) {
  return StartTo(On(transform, &GetPosition, &SetPosition), Pack(to), seconds);
}

Tween LocalMove(Transform& transform, const Vec3& to, float seconds) {
  return StartTo(On(transform, &GetLocalPosition, &SetLocalPosition), Pack(to), seconds);
}

Tween Scale(Transform& transform, const Vec3& to, float seconds) {
  return StartTo(On(transform, &GetScale, &SetScale), Pack(to), seconds);
}

Tween Scale(Transform& transform, float to, float seconds) {
  return Scale(transform, Vec3(to), seconds);
}

Tween Rotate(Transform& transform, const Vec3& eulerTo, float seconds) {
  return StartRotation(On(transform, &GetRotation, &SetRotation), eulerTo, seconds);
}

Tween LocalRotate(Transform& transform, const Vec3& eulerTo, float seconds) {
  return StartRotation(On(transform, &GetLocalRotation, &SetLocalRotation), eulerTo, seconds);
}

Tween PunchPosition(Transform& transform, const Vec3& punch, float seconds, int vibrato,
                    float elasticity) {
  return StartPunch(On(transform, &GetLocalPosition, &SetLocalPosition), punch, seconds, vibrato,
                    elasticity);
}

Tween PunchScale(Transform& transform, const Vec3& punch, float seconds, int vibrato,
                 float elasticity) {
  return StartPunch(On(transform, &GetScale, &SetScale), punch, seconds, vibrato, elasticity);
}

Tween ShakePosition(Transform& transform, float seconds, float strength, int vibrato) {
  TweenSpec spec = On(transform, &GetLocalPosition, &SetLocalPosition);
  spec.Shape = TweenShape::Shake;
  spec.Vibrato = vibrato;
  return StartTo(std::move(spec), Vec4(strength, 0, 0, 0), seconds);
}

Tween To(std::function<float()> get, std::function<void(float)> set, float to, float seconds,
         TweenTarget target) {
  TweenSpec spec;
  spec.Kind = TweenValueKind::Float;
  spec.Target = target;
  spec.GetFn = [get = std::move(get)] { return Pack(get()); };
  spec.SetFn = [set = std::move(set)](const Vec4& v) { set(v.x); };
  return StartTo(std::move(spec), Pack(to), seconds);
}

Tween To(std::function<Vec3()> get, std::function<void(const Vec3&)> set, const Vec3& to,
         float seconds, TweenTarget target) {
  TweenSpec spec;
  spec.Kind = TweenValueKind::Vector3;
  spec.Target = target;
  spec.GetFn = [get = std::move(get)] { return Pack(get()); };
  spec.SetFn = [set = std::move(set)](const Vec4& v) { set(Vec3(v)); };
  return StartTo(std::move(spec), Pack(to), seconds);
}

Tween To(std::function<Color()> get, std::function<void(const Color&)> set, const Color& to,
         float seconds, TweenTarget target) {
  TweenSpec spec;
  spec.Kind = TweenValueKind::Colour;
  spec.Target = target;
  spec.GetFn = [get = std::move(get)] { return Pack(get()); };
  spec.SetFn = [set = std::move(set)](const Vec4& v) { set(UnpackColor(v)); };
  return StartTo(std::move(spec), Pack(to), seconds);
}

}  // namespace engine::tween
