/*
 * Samples keyframed curves and writes the results to transforms. Prepare must run first: it turns
 * the property and interpolation texts into enums and works out the clip length that LocalTime
 * wraps or clamps to. Evaluate then gives a curve's value at that local time, and ApplyCurveValue
 * sets or blends it into a transform. FindDescendant resolves curve paths to objects.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

// Matches exactly, case included, and leaves `out` untouched on failure.
bool ParseProperty(const std::string& text, CurveProperty& out) {
  if (text == "position")
    out = CurveProperty::Position;
  else if (text == "rotation")
    out = CurveProperty::Rotation;
  else if (text == "scale")
    out = CurveProperty::Scale;
  else
    return false;
  return true;
}

bool ParseInterpolation(const std::string& text, CurveInterpolation& out) {
  if (text == "linear")
    out = CurveInterpolation::Linear;
  else if (text == "constant")
    out = CurveInterpolation::Constant;
  else if (text == "smooth")
    out = CurveInterpolation::Smooth;
  else
    return false;
  return true;
}

}  // namespace

Vec3 AnimationCurve::Evaluate(float time) const {
  if (Keys.empty()) return Vec3(0);
  if (time <= Keys.front().Time) return Keys.front().Value;
  if (time >= Keys.back().Time) return Keys.back().Value;
  // The two checks above leave a time strictly inside the keys, so `next` has a key before it.
  // When keys share a time, the later one becomes `a`, which makes the value jump there.
  auto next = std::upper_bound(Keys.begin(), Keys.end(), time,
                               [](float t, const Keyframe& k) { return t < k.Time; });
  const Keyframe& b = *next;
  const Keyframe& a = *(next - 1);
  if (Interp == CurveInterpolation::Constant) return a.Value;
  float span = b.Time - a.Time;
  float t = span > 0 ? (time - a.Time) / span : 1.0f;
  // Eases in and out: t = 0.25 becomes 0.0625 * 2.5 = 0.15625, while 0, 0.5 and 1 stay as they
  // are.
  if (Interp == CurveInterpolation::Smooth) t = t * t * (3 - 2 * t);
  return a.Value + (b.Value - a.Value) * t;
}

std::string AnimationCurve::Prepare() {
  Valid = ParseProperty(Property, Target);
  // Valid stays false here, which keeps the curve's keys out of the clip length.
  if (!Valid) return "unknown property '" + Property + "', expected position, rotation or scale";
  if (!ParseInterpolation(Interpolation, Interp)) {
    Interp = CurveInterpolation::Linear;
    return "unknown interpolation '" + Interpolation +
           "', expected linear, constant or smooth; using linear";
  }
  std::stable_sort(Keys.begin(), Keys.end(),
                   [](const Keyframe& a, const Keyframe& b) { return a.Time < b.Time; });
  return {};
}

void AnimationClip::Prepare() {
  float last = 0;
  for (size_t i = 0; i < Curves.size(); ++i) {
    std::string problem = Curves[i].Prepare();
    if (!problem.empty())
      Log::Warning(AssetLabel(*this, "clip") + " at /curves/" + std::to_string(i) + ": " + problem);
    if (Curves[i].Valid) last = std::max(last, Curves[i].LastKeyTime());
  }
  // Events stretch the length as well: with the last key at 1.5 and an event at 2, a clip without
  // its own Length lasts 2 seconds.
  for (const AnimationEvent& e : Events) last = std::max(last, e.Time);
  // A stable sort keeps events that share a time in their authored order.
  std::stable_sort(
      Events.begin(), Events.end(),
      [](const AnimationEvent& a, const AnimationEvent& b) { return a.Time < b.Time; });
  _length = Length > 0 ? Length : last;
  _prepared = true;
}

float AnimationClip::LocalTime(float time) const {
  // Also covers a clip not yet prepared, whose length is still 0. With length 2, time 5 becomes 1
  // when looping and 2 when not.
  if (_length <= 0) return 0;
  if (Loop) return math::Repeat(time, _length);
  return std::clamp(time, 0.0f, _length);
}

void ApplyCurveValue(Transform& target, CurveProperty property, const Vec3& value, float weight) {
  bool full = weight >= 1;
  switch (property) {
    case CurveProperty::Position:
      target.SetLocalPosition(full ? value : glm::mix(target.LocalPosition(), value, weight));
      break;
    case CurveProperty::Scale:
      target.SetLocalScale(full ? value : glm::mix(target.LocalScale(), value, weight));
      break;
    case CurveProperty::Rotation:
      // At full weight the angles are set as given, so they may pass 360. A blend goes through
      // quaternions, which hold only the orientation: 450 degrees blends just like 90.
      if (full)
        target.SetLocalEulerAngles(value);
      else
        target.SetLocalRotation(glm::slerp(target.LocalRotation(), math::Euler(value), weight));
      break;
  }
}

Object* FindDescendant(Object& root, std::string_view path) {
  Object* at = &root;
  while (at && !path.empty()) {
    size_t slash = path.find('/');
    std::string_view name = path.substr(0, slash);
    // An empty segment stays on the same object, so "a//b" finds what "a/b" does. A missing child
    // gives null, which ends the loop.
    at = name.empty() ? at : at->FindChild(std::string(name));
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return at;
}

std::string AssetLabel(const Asset& asset, std::string_view what) {
  if (!asset.Key().empty()) return asset.Key();
  return std::string(what) + " (made in code)";
}

}  // namespace engine
