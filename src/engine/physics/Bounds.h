/*
 * Stores a box as centre and half size, so containment and overlap become one distance comparison
 * per axis.
 */
#pragma once

#include "engine/core/Math.h"

namespace engine {

// An axis-aligned box in world space.
struct Bounds {
  Vec3 Center{0, 0, 0};
  Vec3 Extents{0, 0, 0};  // Half the size on each axis.

  static Bounds FromMinMax(const Vec3& min, const Vec3& max) {
    return {(min + max) * 0.5f, (max - min) * 0.5f};
  }
  Vec3 Min() const { return Center - Extents; }
  Vec3 Max() const { return Center + Extents; }
  Vec3 Size() const { return Extents * 2.0f; }
  bool Contains(const Vec3& p) const {
    Vec3 d = glm::abs(p - Center);
    return d.x <= Extents.x && d.y <= Extents.y && d.z <= Extents.z;
  }
  // Boxes that merely touch count as intersecting.
  bool Intersects(const Bounds& o) const {
    Vec3 d = glm::abs(o.Center - Center);
    Vec3 e = Extents + o.Extents;
    return d.x <= e.x && d.y <= e.y && d.z <= e.z;
  }
  // A default Bounds is a point at the origin, which stays inside as it grows; start from the
  // first point instead.
  void Encapsulate(const Vec3& p) { *this = FromMinMax(glm::min(Min(), p), glm::max(Max(), p)); }
};

}  // namespace engine
