/*
 * Turns typed tween calls into TweenRequests for Tweener::Start, which works only on Vec4.
 * Transform tweens pair a getter and a setter as plain function pointers with the transform as
 * context, while the To overloads wrap the caller's functions in closures that pack and unpack.
 * Nothing is read or moved here: the request carries the target value, and the start value is
 * fetched through the getter when the tween begins. Getter and setter must use the same space, or
 * the tween would jump on its first write.
 */
#include "engine/tween/TransformTweens.h"

#include <utility>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine::tween {

namespace {

// The context must be the Transform pointer that On stored; the cast cannot check it.
Transform& T(void* context) {
  return *static_cast<Transform*>(context);
}

void GetPosition(void* c, Vec4& out) {
  out = Pack(T(c).Position());
}
void SetPosition(void* c, const Vec4& v) {
  // Drops w, which Pack left at 0.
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
  // Quaternions travel as x, y, z, w but the Quat constructor takes w first, so they go through
  // UnpackRotation rather than a direct conversion.
  T(c).SetRotation(UnpackRotation(v));
}
void GetLocalRotation(void* c, Vec4& out) {
  out = Pack(T(c).LocalRotation());
}
void SetLocalRotation(void* c, const Vec4& v) {
  T(c).SetLocalRotation(UnpackRotation(v));
}

// The context is a raw pointer that does not keep the transform alive. The target does the
// guarding: it ties the tween to the transform's object, and a tween whose object is gone is
// dropped before the context is used.
TweenRequest On(Transform& transform, void (*get)(void*, Vec4&), void (*set)(void*, const Vec4&)) {
  TweenRequest request;
  request.Kind = TweenValueKind::Vector3;
  request.Target = TweenTarget(&transform);
  request.Get = get;
  request.Set = set;
  request.Context = &transform;
  return request;
}

Tween StartTo(TweenRequest request, const Vec4& to, float seconds) {
  request.To = to;
  request.Duration = seconds;
  return Tweener::Start(std::move(request));
}

Tween StartRotation(TweenRequest request, const Vec3& eulerTo, float seconds) {
  // Replaces the Vector3 kind set by On, so the values are slerped as quaternions instead of
  // blended component by component.
  request.Kind = TweenValueKind::Rotation;
  return StartTo(std::move(request), Pack(math::Euler(eulerTo)), seconds);
}

// For a punch, `To` holds the offset of a full swing, not a destination. A scale of 1 punched by
// 0.2 swings around 1 and ends at 1.
Tween StartPunch(TweenRequest request, const Vec3& punch, float seconds, int vibrato,
                 float elasticity) {
  request.Shape = TweenShape::Punch;
  request.Vibrato = vibrato;
  // Above 1 the backward swings would outgrow the forward ones, and below 0 they would turn
  // forward.
  request.Elasticity = math::Clamp01(elasticity);
  return StartTo(std::move(request), Pack(punch), seconds);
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

// Uses the one factor for all three axes.
Tween Scale(Transform& transform, float to, float seconds) {
  return Scale(transform, Vec3(to), seconds);
}

Tween Rotate(Transform& transform, const Vec3& eulerTo, float seconds) {
  return StartRotation(On(transform, &GetRotation, &SetRotation), eulerTo, seconds);
}

Tween LocalRotate(Transform& transform, const Vec3& eulerTo, float seconds) {
  return StartRotation(On(transform, &GetLocalRotation, &SetLocalRotation), eulerTo, seconds);
}

// Works on the local position, so the object can still be carried along by a moving parent during
// the punch.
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
  TweenRequest request = On(transform, &GetLocalPosition, &SetLocalPosition);
  request.Shape = TweenShape::Shake;
  request.Vibrato = vibrato;
  // A shake reads only x of `To`, as its strength; the directions are made up while it runs.
  return StartTo(std::move(request), Vec4(strength, 0, 0, 0), seconds);
}

// The functions are moved into the request and live until the tween ends, so whatever they capture
// by reference must last that long. Without a target no object's destruction stops the tween.
Tween To(std::function<float()> get, std::function<void(float)> set, float to, float seconds,
         TweenTarget target) {
  TweenRequest request;
  request.Kind = TweenValueKind::Float;
  request.Target = target;
  request.GetFn = [get = std::move(get)] { return Pack(get()); };
  // A float uses x alone; the other three components stay 0.
  request.SetFn = [set = std::move(set)](const Vec4& v) { set(v.x); };
  return StartTo(std::move(request), Pack(to), seconds);
}

Tween To(std::function<Vec3()> get, std::function<void(const Vec3&)> set, const Vec3& to,
         float seconds, TweenTarget target) {
  TweenRequest request;
  request.Kind = TweenValueKind::Vector3;
  request.Target = target;
  request.GetFn = [get = std::move(get)] { return Pack(get()); };
  request.SetFn = [set = std::move(set)](const Vec4& v) { set(Vec3(v)); };
  return StartTo(std::move(request), Pack(to), seconds);
}

Tween To(std::function<Color()> get, std::function<void(const Color&)> set, const Color& to,
         float seconds, TweenTarget target) {
  TweenRequest request;
  request.Kind = TweenValueKind::Colour;
  request.Target = target;
  request.GetFn = [get = std::move(get)] { return Pack(get()); };
  // All four channels are blended, so alpha fades along with the colour.
  request.SetFn = [set = std::move(set)](const Vec4& v) { set(UnpackColor(v)); };
  return StartTo(std::move(request), Pack(to), seconds);
}

}  // namespace engine::tween
