#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/physics/Bounds.h"

namespace engine {

class Rigidbody;
namespace detail {
class PhysicsWorld;
struct ColliderState;
}  // namespace detail

// The dimensions a collider's volume is built from, in its object's local space, together
// with the object's scale.
struct ColliderGeometry {
  enum class Shape : std::uint8_t { Box, Sphere, Capsule };
  Shape Kind = Shape::Box;
  Vec3 Center{0, 0, 0};
  Vec3 Size{1, 1, 1};
  float Radius = 0.5f;
  float Height = 2.0f;
  int Direction = 1;  // Capsule axis: 0 = X, 1 = Y, 2 = Z.
  Vec3 Scale{1, 1, 1};
  bool operator==(const ColliderGeometry&) const = default;
};

// A collision volume. It belongs to the nearest Rigidbody on its object or above it (several
// colliders under one body make a compound body); without one it is static. A trigger does
// not push anything: it reports what enters it. The enabled flag is the behaviour's own.
class Collider : public Behaviour {
 public:
  Collider();
  ~Collider() override;

  bool IsTrigger() const { return _isTrigger; }
  void SetTrigger(bool trigger);
  // The body this volume moves with, or null when it is static (or not in the world).
  Rigidbody* AttachedRigidbody() const;
  // The world-space box around the volume.
  engine::Bounds Bounds() const;
  virtual ColliderGeometry Geometry() const = 0;
  // Size, centre or radius written while the volume is in the world: the next step rebuilds
  // its shape. The world looks only at what moved, and field writes are not moves.
  void GeometryChanged() { GetTransform().Moved(); }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  template <class D>
  static void Describe(D& d) {
    d.Field("isTrigger", &Collider::_isTrigger);
  }

 private:
  friend class detail::PhysicsWorld;
  bool _isTrigger = false;
  std::unique_ptr<detail::ColliderState> _state;
};

class BoxCollider final : public Collider {
 public:
  Vec3 Center{0, 0, 0};
  Vec3 Size{1, 1, 1};

  ColliderGeometry Geometry() const override;
  template <class D>
  static void Describe(D& d) {
    Collider::Describe(d);
    d.Field("center", &BoxCollider::Center);
    d.Field("size", &BoxCollider::Size);
  }
};

class SphereCollider final : public Collider {
 public:
  Vec3 Center{0, 0, 0};
  float Radius = 0.5f;

  ColliderGeometry Geometry() const override;
  template <class D>
  static void Describe(D& d) {
    Collider::Describe(d);
    d.Field("center", &SphereCollider::Center);
    d.Field("radius", &SphereCollider::Radius).Range(0, 100);
  }
};

// Height is the whole length along Direction, caps included.
class CapsuleCollider final : public Collider {
 public:
  Vec3 Center{0, 0, 0};
  float Radius = 0.5f;
  float Height = 2.0f;
  int Direction = 1;

  ColliderGeometry Geometry() const override;
  template <class D>
  static void Describe(D& d) {
    Collider::Describe(d);
    d.Field("center", &CapsuleCollider::Center);
    d.Field("radius", &CapsuleCollider::Radius).Range(0, 100);
    d.Field("height", &CapsuleCollider::Height).Range(0, 100);
    d.Field("direction", &CapsuleCollider::Direction);
  }
};

}  // namespace engine
