#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Math.h"

namespace engine {

class Object;
class Transform;

struct Keyframe {
  float Time = 0;
  Vec3 Value{0, 0, 0};

  template <class D>
  static void Describe(D& d) {
    d.Field("time", &Keyframe::Time);
    d.Field("value", &Keyframe::Value);
  }
};

// What a curve drives: local position, local Euler angles (degrees, so keys can spin past
// 360) or local scale.
enum class CurveProperty { Position, Rotation, Scale };
enum class CurveInterpolation { Linear, Constant, Smooth };

// Keys for one property of one object, found by `path` (child names joined by '/', empty
// for the animated object itself). JSON names the property "position", "rotation" or
// "scale" and the interpolation "linear", "constant" or "smooth".
struct AnimationCurve {
  std::string Path;
  std::string Property = "position";
  std::string Interpolation = "linear";
  std::vector<Keyframe> Keys;

  // Set by AnimationClip::Prepare from the texts above.
  CurveProperty Target = CurveProperty::Position;
  CurveInterpolation Interp = CurveInterpolation::Linear;
  bool Valid = true;

  template <class D>
  static void Describe(D& d) {
    d.Field("path", &AnimationCurve::Path);
    d.Field("property", &AnimationCurve::Property);
    d.Field("interpolation", &AnimationCurve::Interpolation);
    d.Field("keys", &AnimationCurve::Keys);
  }

  // The value at `time`, holding the first and last keys outside them. Keys must be sorted.
  Vec3 Evaluate(float time) const;
  float LastKeyTime() const { return Keys.empty() ? 0.0f : Keys.back().Time; }
  // Parses Property and Interpolation and sorts the keys; returns the problem, if any.
  std::string Prepare();
};

// A call into the animated object's behaviours at a moment of a clip (see AnimationEvents).
struct AnimationEvent {
  float Time = 0;
  std::string Function;
  int IntParameter = 0;
  float FloatParameter = 0;
  std::string StringParameter;

  template <class D>
  static void Describe(D& d) {
    d.Field("time", &AnimationEvent::Time);
    d.Field("function", &AnimationEvent::Function);
    d.Field("intParameter", &AnimationEvent::IntParameter);
    d.Field("floatParameter", &AnimationEvent::FloatParameter);
    d.Field("stringParameter", &AnimationEvent::StringParameter);
  }
};

// Keyframed transform curves on an object and its children ("kind": "animation" files).
class AnimationClip : public Asset {
 public:
  float Length = 0;  // 0 or less: the time of the last key.
  bool Loop = false;
  std::vector<AnimationCurve> Curves;
  std::vector<AnimationEvent> Events;

  template <class D>
  static void Describe(D& d) {
    d.Field("length", &AnimationClip::Length);
    d.Field("loop", &AnimationClip::Loop);
    d.Field("curves", &AnimationClip::Curves);
    d.Field("events", &AnimationClip::Events);
  }

  void OnLoaded() override { Prepare(); }
  // Checks the curves and works out the length; clips built in code call it once filled.
  // A curve with an unknown property is left out, with one log line naming it.
  void Prepare();
  bool Prepared() const { return _prepared; }
  float GetLength() const { return _length; }
  // The clip-local time for `time` seconds into playing it: wrapped when looping, else held.
  float LocalTime(float time) const;

 private:
  float _length = 0;
  bool _prepared = false;
};

// Applies a curve value to a transform; below weight 1 it blends from the current value.
void ApplyCurveValue(Transform& target, CurveProperty property, const Vec3& value, float weight);

// The descendant of `root` at `path` (child names joined by '/'; empty: root itself), or null.
Object* FindDescendant(Object& root, std::string_view path);

// A readable name of an asset for log lines: its key, or "<what> (made in code)".
std::string AssetLabel(const Asset& asset, std::string_view what);

}  // namespace engine
