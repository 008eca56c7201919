#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Rigidbody;
namespace detail {
class PhysicsWorld;
struct JointState;
}  // namespace detail

// A ball-and-socket joint with limits, as between the limbs of a ragdoll. It holds the
// Rigidbody on its own object to ConnectedBody (or to its place in the world when none) at
// Anchor, a point in its object's local space. Axis is the twist axis and SwingAxis the first
// swing axis, both local; limits are in degrees. The connected side's anchor is taken from
// the pose both bodies have when the joint enters the world.
class CharacterJoint : public Behaviour {
 public:
  Ref<Rigidbody> ConnectedBody;
  Vec3 Anchor{0, 0, 0};
  Vec3 Axis{1, 0, 0};
  Vec3 SwingAxis{0, 1, 0};
  float LowTwistLimit = -20.0f;
  float HighTwistLimit = 70.0f;
  float Swing1Limit = 40.0f;
  float Swing2Limit = 40.0f;
  bool EnableCollision = false;  // Whether the two joined bodies collide with each other.

  CharacterJoint();
  ~CharacterJoint() override;

  // Rebuilds the joint from its fields and the bodies' current poses.
  void Refresh();

  void OnEnable() override;
  void OnDisable() override;

  template <class D>
  static void Describe(D& d) {
    d.Field("connectedBody", &CharacterJoint::ConnectedBody);
    d.Field("anchor", &CharacterJoint::Anchor);
    d.Field("axis", &CharacterJoint::Axis);
    d.Field("swingAxis", &CharacterJoint::SwingAxis);
    d.Field("lowTwistLimit", &CharacterJoint::LowTwistLimit);
    d.Field("highTwistLimit", &CharacterJoint::HighTwistLimit);
    d.Field("swing1Limit", &CharacterJoint::Swing1Limit);
    d.Field("swing2Limit", &CharacterJoint::Swing2Limit);
    d.Field("enableCollision", &CharacterJoint::EnableCollision);
  }

 private:
  friend class detail::PhysicsWorld;
  std::unique_ptr<detail::JointState> _state;
};

}  // namespace engine
