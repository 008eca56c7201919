/*
 * Maps linear progress to eased progress. Most families define one base curve, and the Out and
 * InOut templates derive the others by reflection; bounce and elastic start from their "out" form
 * instead. Evaluate settles both ends before it picks a curve, so the curves only have to be right
 * strictly between 0 and 1.
 */
#include "engine/tween/Ease.h"

#include <cmath>

#include "engine/core/Math.h"

namespace engine {

namespace {

constexpr float BackOvershoot = 1.70158f;

// Four parabolas joined at height 1. At t = 0.5 the second applies: t becomes -0.04545, giving
// 0.015625 + 0.75 = 0.765625.
float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) return t -= 1.5f / d, n * t * t + 0.75f;
  if (t < 2.5f / d) return t -= 2.25f / d, n * t * t + 0.9375f;
  return t -= 2.625f / d, n * t * t + 0.984375f;
}

float OutElastic(float t) {
  constexpr float period = 0.3f;
  // The formula alone gives about 1.0005 at t = 1, so the ends are set exactly.
  if (t <= 0 || t >= 1) return t <= 0 ? 0.0f : 1.0f;
  return std::pow(2.0f, -10 * t) * std::sin((t - period / 4) * (2 * math::Pi) / period) + 1;
}

// Mirrors an "in" curve into its "in-out" form.
template <class F>
float InOut(float t, F in) {
  // With InQuad, 0.25 gives 0.125 and 0.75 gives 0.875; the halves meet at 0.5.
  return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

float InQuad(float t) {
  return t * t;
}
float InCubic(float t) {
  return t * t * t;
}
float InQuart(float t) {
  return t * t * t * t;
}
float InSine(float t) {
  return 1 - std::cos(t * math::Pi / 2);
}
float InExpo(float t) {
  // The power is still about 0.001 at zero, hence the explicit 0.
  return t <= 0 ? 0.0f : std::pow(2.0f, 10 * t - 10);
}
float InBack(float t) {
  // Negative until t reaches about 0.63; at 0.5 it is about -0.088.
  return t * t * ((BackOvershoot + 1) * t - BackOvershoot);
}
float InBounce(float t) {
  return 1 - OutBounce(1 - t);
}
float InElastic(float t) {
  return 1 - OutElastic(1 - t);
}

// The "out" form of an "in" curve.
template <class F>
float Out(float t, F in) {
  // Reflects the curve through its centre: InQuad at 0.25 becomes 1 - 0.5625 = 0.4375.
  return 1 - in(1 - t);
}

}  // namespace

float Evaluate(Ease ease, float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  // There is no default case; a value outside the enum falls through to linear.
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return InSine(t);
    case Ease::OutSine:
      return Out(t, InSine);
    case Ease::InOutSine:
      return InOut(t, InSine);
    case Ease::InQuad:
      return InQuad(t);
    case Ease::OutQuad:
      return Out(t, InQuad);
    case Ease::InOutQuad:
      return InOut(t, InQuad);
    case Ease::InCubic:
      return InCubic(t);
    case Ease::OutCubic:
      return Out(t, InCubic);
    case Ease::InOutCubic:
      return InOut(t, InCubic);
    case Ease::InQuart:
      return InQuart(t);
    case Ease::OutQuart:
      return Out(t, InQuart);
    case Ease::InOutQuart:
      return InOut(t, InQuart);
    case Ease::InExpo:
      return InExpo(t);
    case Ease::OutExpo:
      return Out(t, InExpo);
    case Ease::InOutExpo:
      return InOut(t, InExpo);
    case Ease::InBack:
      return InBack(t);
    case Ease::OutBack:
      return Out(t, InBack);
    case Ease::InOutBack:
      return InOut(t, InBack);
    case Ease::InElastic:
      return InElastic(t);
    case Ease::OutElastic:
      return OutElastic(t);
    case Ease::InBounce:
      return InBounce(t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      return InOut(t, InBounce);
  }
  return t;
}

}  // namespace engine
