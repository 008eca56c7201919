#pragma once

#include "props/Mover.h"

namespace props {

// Spins its object at a constant rate while active.
class Rotator final : public engine::Behaviour {
 public:
  engine::Vec3 speed{0, 0, 0};  // Degrees per second.
  Space space = Space::Self;
  bool active = true;

  template <class D>
  static void Describe(D& d) {
    d.Field("speed", &Rotator::speed);
    d.Field("space", &Rotator::space);
    d.Field("active", &Rotator::active);
  }

  void Toggle(bool value) { active = value; }
  void Update() override;
};

// Turns its object about the world's vertical at 100 degrees per second.
class Rotate final : public engine::Behaviour {
 public:
  void Start() override;
  void Update() override;

 private:
  engine::Vec3 angle{0, 0, 0};
};

// Spins a glow sprite about its own forward axis by a fixed step every frame.
class GlowRotation final : public engine::Behaviour {
 public:
  float speed = 0;  // Degrees per frame.

  template <class D>
  static void Describe(D& d) {
    d.Field("speed", &GlowRotation::speed);
  }

  void Update() override;
};

}  // namespace props
