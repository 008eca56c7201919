#pragma once

// Bullet shapes from collider geometry. Physics internals only.
#include <btBulletCollisionCommon.h>

#include <memory>

#include "engine/physics/Collider.h"

namespace engine::detail {

struct BuiltShape {
  std::unique_ptr<btCollisionShape> Shape;
  float Volume = 0;
  Vec3 ScaledCenter{0, 0, 0};  // Centre in the object's frame, scale applied.
};

// The volume at the object's scale, centred on its origin.
BuiltShape BuildShape(const ColliderGeometry& geometry);

}  // namespace engine::detail
