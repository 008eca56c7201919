#pragma once

#include "engine/core/Math.h"

namespace engine {

// A half-line from Origin along the unit vector Direction.
struct Ray {
  Vec3 Origin{0, 0, 0};
  Vec3 Direction{0, 0, 1};
  Vec3 GetPoint(float distance) const { return Origin + Direction * distance; }
};

}  // namespace engine
