#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

class btRigidBody;

namespace engine {

namespace detail {
class PhysicsWorld;
struct BodyState;
}  // namespace detail

enum class ForceMode {
  Force,           // Continuous, scaled by mass; applied over the next step.
  Acceleration,    // Continuous, ignores mass.
  Impulse,         // Instant, scaled by mass.
  VelocityChange,  // Instant, ignores mass.
};

enum class CollisionDetectionMode { Discrete, Continuous };

// Axes a body may not move or turn along (world axes), as bits.
struct RigidbodyConstraints {
  static constexpr int None = 0;
  static constexpr int FreezePositionX = 2;
  static constexpr int FreezePositionY = 4;
  static constexpr int FreezePositionZ = 8;
  static constexpr int FreezeRotationX = 16;
  static constexpr int FreezeRotationY = 32;
  static constexpr int FreezeRotationZ = 64;
  static constexpr int FreezePosition = 14;
  static constexpr int FreezeRotation = 112;
  static constexpr int FreezeAll = 126;
};

// A simulated body. Its volumes are the colliders on its object and below it (down to the
// next body). A kinematic body follows its transform and pushes others; a dynamic one is
// moved by the simulation and writes its pose back to the transform after every step.
// Angular quantities are in radians.
class Rigidbody : public Behaviour {
 public:
  Rigidbody();
  ~Rigidbody() override;

  float Mass() const { return _mass; }
  void SetMass(float mass);
  float Drag() const { return _drag; }
  void SetDrag(float drag);
  float AngularDrag() const { return _angularDrag; }
  void SetAngularDrag(float drag);
  bool UseGravity() const { return _useGravity; }
  void SetUseGravity(bool use);
  bool IsKinematic() const { return _isKinematic; }
  void SetKinematic(bool kinematic);
  int Constraints() const { return _constraints; }
  void SetConstraints(int constraints);
  engine::CollisionDetectionMode CollisionDetection() const { return _collisionDetection; }
  void SetCollisionDetection(engine::CollisionDetectionMode mode);
  float MaxAngularVelocity() const { return _maxAngularVelocity; }
  void SetMaxAngularVelocity(float radiansPerSecond) { _maxAngularVelocity = radiansPerSecond; }

  Vec3 Velocity() const;
  void SetVelocity(const Vec3& velocity);
  Vec3 AngularVelocity() const;
  void SetAngularVelocity(const Vec3& velocity);

  // The body's pose, which is its transform's world pose.
  Vec3 Position() const;
  Quat Rotation() const;
  // Teleports the body and its transform.
  void SetPosition(const Vec3& position);
  void SetRotation(const Quat& rotation);
  // A kinematic body travels there during the next step (pushing what is in the way); a
  // dynamic one is teleported.
  void MovePosition(const Vec3& position);
  void MoveRotation(const Quat& rotation);
  Vec3 WorldCenterOfMass() const;

  void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
  void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(const Vec3& force, const Vec3& position,
                          ForceMode mode = ForceMode::Force);

  void Sleep();
  void WakeUp();
  bool IsSleeping() const;

  void OnEnable() override;
  void OnDisable() override;

  template <class D>
  static void Describe(D& d) {
    d.Field("mass", &Rigidbody::_mass).Range(0.001, 1000);
    d.Field("drag", &Rigidbody::_drag);
    d.Field("angularDrag", &Rigidbody::_angularDrag);
    d.Field("useGravity", &Rigidbody::_useGravity);
    d.Field("isKinematic", &Rigidbody::_isKinematic);
    d.Field("constraints", &Rigidbody::_constraints);
    d.Field("collisionDetectionMode", &Rigidbody::_collisionDetection);
  }

 private:
  friend class detail::PhysicsWorld;
  // The simulated body, built first if the world has pending changes; null when not in it.
  btRigidBody* Body() const;
  // The simulated body if it was built already. Settings need no more: a body built later
  // takes them then, so setting up a new body builds nothing before the next flush.
  btRigidBody* BuiltBody() const;
  void ApplyConfig();

  float _mass = 1.0f;
  float _drag = 0.0f;
  float _angularDrag = 0.05f;
  bool _useGravity = true;
  bool _isKinematic = false;
  int _constraints = RigidbodyConstraints::None;
  engine::CollisionDetectionMode _collisionDetection = engine::CollisionDetectionMode::Discrete;
  float _maxAngularVelocity = 7.0f;
  std::unique_ptr<detail::BodyState> _state;
};

}  // namespace engine
