// Joints between bodies: built once both bodies exist, rebuilt when a body's centre of mass
// moves (its volumes changed), dropped while either body is out of the world.
#include <algorithm>

#include "engine/physics/BulletConvert.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine::detail {

namespace {

// The frame whose X is the twist axis and Y the swing axis, made orthonormal.
Quat JointBasis(const Vec3& axis, const Vec3& swingAxis) {
  Vec3 x = glm::length(axis) > 1e-6f ? glm::normalize(axis) : Vec3{1, 0, 0};
  Vec3 y = swingAxis - glm::dot(swingAxis, x) * x;
  if (glm::length(y) < 1e-6f)
    y = std::abs(x.y) < 0.9f ? glm::cross(Vec3{0, 1, 0}, x) : Vec3{1, 0, 0};
  y = glm::normalize(y - glm::dot(y, x) * x);
  const Vec3 z = glm::cross(x, y);
  return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

}  // namespace

void PhysicsWorld::UpdateJoints() {
  _jointsDirty = false;
  for (JointState* j : _joints) BuildJoint(*j);
}

void PhysicsWorld::DropJoint(JointState& j) {
  if (j.Bt) {
    _world->removeConstraint(j.Bt.get());
    j.Bt.reset();
  }
  j.A = nullptr;
  j.B = nullptr;
}

void PhysicsWorld::BuildJoint(JointState& j) {
  CharacterJoint& joint = *j.Owner;
  auto stateOf = [this](Rigidbody* rb) -> BodyState* {
    return rb && rb->_state && rb->_state->World == this && rb->_state->Bt ? rb->_state.get()
                                                                           : nullptr;
  };
  Rigidbody* rbA = joint.GetComponent<Rigidbody>();
  Rigidbody* rbB = joint.ConnectedBody.Get();
  BodyState* a = stateOf(rbA);
  BodyState* b = stateOf(rbB);
  if (!a || (rbB && !b) || a == b) {
    DropJoint(j);
    return;
  }
  const int versionB = b ? b->ComVersion : 0;
  if (j.Bt && !j.Dirty && j.A == a && j.B == b && j.VersionA == a->ComVersion &&
      j.VersionB == versionB)
    return;
  DropJoint(j);

  if (!j.Captured) {
    const Transform& ta = rbA->GetTransform();
    const Vec3 pa = ta.Position();
    const Quat qa = ta.Rotation();
    j.AnchorA = joint.Anchor * ta.LossyScale();
    j.BasisA = JointBasis(joint.Axis, joint.SwingAxis);
    const Vec3 worldAnchor = pa + qa * j.AnchorA;
    const Quat worldBasis = qa * j.BasisA;
    if (b) {
      const Transform& tb = rbB->GetTransform();
      const Quat toB = glm::inverse(tb.Rotation());
      j.AnchorB = toB * (worldAnchor - tb.Position());
      j.BasisB = glm::normalize(toB * worldBasis);
    } else {
      j.AnchorB = worldAnchor;
      j.BasisB = worldBasis;
    }
    j.Captured = true;
  }
  j.Dirty = false;

  const btTransform frameA = ToBt(j.AnchorA - a->Com, j.BasisA);
  const btTransform frameB = ToBt(b ? j.AnchorB - b->Com : j.AnchorB, j.BasisB);
  btRigidBody& other = b ? *b->Bt : btTypedConstraint::getFixedBody();
  j.Bt = std::make_unique<btGeneric6DofSpring2Constraint>(*a->Bt, other, frameA, frameB, RO_XYZ);
  j.Bt->setLinearLowerLimit(btVector3(0, 0, 0));
  j.Bt->setLinearUpperLimit(btVector3(0, 0, 0));
  // Limbs must not drift apart under load: firmer error correction on the locked point.
  for (int axis = 0; axis < 3; ++axis) j.Bt->setParam(BT_CONSTRAINT_STOP_ERP, 0.8f, axis);
  j.Bt->setOverrideNumSolverIterations(20);
  const float low = glm::radians(std::min(joint.LowTwistLimit, joint.HighTwistLimit));
  const float high = glm::radians(std::max(joint.LowTwistLimit, joint.HighTwistLimit));
  // The middle axis of the XYZ order cannot reach a right angle.
  const float swing1 = glm::radians(std::clamp(joint.Swing1Limit, 0.0f, 88.0f));
  const float swing2 = glm::radians(std::clamp(joint.Swing2Limit, 0.0f, 177.0f));
  j.Bt->setAngularLowerLimit(btVector3(low, -swing1, -swing2));
  j.Bt->setAngularUpperLimit(btVector3(high, swing1, swing2));
  _world->addConstraint(j.Bt.get(), !joint.EnableCollision);
  j.A = a;
  j.B = b;
  j.VersionA = a->ComVersion;
  j.VersionB = versionB;
  a->Bt->activate(true);
  if (b) b->Bt->activate(true);
}

}  // namespace engine::detail
