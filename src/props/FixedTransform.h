/*
 * Declares a behaviour made of five pairs of a switch and a value: global and local position,
 * global and local rotation, and scale. Content fills them through Describe, and LateUpdate writes
 * the enabled ones to the transform.
 */
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace props {

// Pins parts of its object's pose after everything else has moved it this frame.
class FixedTransform final : public engine::Behaviour {
 public:
  // With all switches off, the default, the component changes nothing. Turning on this one alone
  // pins the object to the world origin until globalPosition is set too.
  bool fixGlobalPosition = false;
  engine::Vec3 globalPosition{0, 0, 0};
  bool fixLocalPosition = false;
  engine::Vec3 localPosition{0, 0, 0};
  bool fixGlobalRotation = false;
  engine::Vec3 globalRotation{0, 0, 0};  // Euler degrees.
  bool fixLocalRotation = false;
  engine::Vec3 localRotation{0, 0, 0};  // Euler degrees.
  bool fixScale = false;
  // One on each axis, so turning on fixScale alone does not shrink the object to nothing.
  engine::Vec3 scale{1, 1, 1};

  template <class D>
  static void Describe(D& d) {
    d.Field("fixGlobalPosition", &FixedTransform::fixGlobalPosition);
    d.Field("globalPosition", &FixedTransform::globalPosition);
    d.Field("fixLocalPosition", &FixedTransform::fixLocalPosition);
    d.Field("localPosition", &FixedTransform::localPosition);
    d.Field("fixGlobalRotation", &FixedTransform::fixGlobalRotation);
    d.Field("globalRotation", &FixedTransform::globalRotation);
    d.Field("fixLocalRotation", &FixedTransform::fixLocalRotation);
    d.Field("localRotation", &FixedTransform::localRotation);
    d.Field("fixScale", &FixedTransform::fixScale);
    d.Field("scale", &FixedTransform::scale);
  }

  void LateUpdate() override;
};

}  // namespace props
