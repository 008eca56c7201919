#pragma once

#include "engine/core/Math.h"

namespace game {

// One frame: the entity was hit by a ball; with AreaOfEffect on it, an area hit.
struct BulletHit {};
// One frame each: the element the hit carried.
struct FireHit {};
struct IceHit {};
struct ElectroHit {};
// One frame: an area hit centred at a world point.
struct AreaOfEffect {
  engine::Vec3 Position{0, 0, 0};
  float Radius = 0;
};

}  // namespace game
