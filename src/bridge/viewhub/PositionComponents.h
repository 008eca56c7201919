#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace bridge {

// A position (world, or local for a lazy update) and an orientation in Euler degrees.
struct Position {
  engine::Vec3 Point{0, 0, 0};
  engine::Vec3 EulerRotation{0, 0, 0};
};

// The transform whose world rotation follows Position.EulerRotation.
struct URotationRoot {
  engine::TransformRef RootTransform;
};

// The position is not pushed to the object every frame.
struct LazyPosition {};
// One frame: push Position.Point once, as a local position.
struct LazyPositionUpdate {};
// The position is pulled from the object every frame instead of pushed.
struct SyncBackTag {};

}  // namespace bridge
