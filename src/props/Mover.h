#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace props {

// Which axes a move or turn is measured along: the world's or the object's own.
enum class Space { World = 0, Self = 1 };

// Slides its object at a constant velocity.
class Mover final : public engine::Behaviour {
 public:
  engine::Vec3 speed{0, 0, 0};  // Units per second.
  Space space = Space::Self;

  template <class D>
  static void Describe(D& d) {
    d.Field("speed", &Mover::speed);
    d.Field("space", &Mover::space);
  }

  void Update() override;
};

// Moves `t` by `delta`, read along the world's axes or the object's own.
void TranslateIn(engine::Transform& t, const engine::Vec3& delta, Space space);
// Turns `t` by Euler degrees about the world's axes or the object's own.
void RotateIn(engine::Transform& t, const engine::Vec3& degrees, Space space);
bool IsZero(const engine::Vec3& v);

}  // namespace props
