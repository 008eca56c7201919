#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "engine/physics/CharacterJoint.h"

namespace physicstest {
namespace {

using engine::CharacterJoint;
using engine::Rigidbody;

// A small jointed dummy: pelvis, torso, head, two legs and two arms, each limb a child of the
// limb it hangs from, as authored ragdolls are.
class JointTest : public PhysicsTest {
 protected:
  struct Link {
    CharacterJoint* Joint;
    Object* Limb;
    Object* Parent;
    Vec3 AnchorOnParent;  // Where the joint sits in the parent's frame at the start.
  };

  Object* Limb(const std::string& name, Object* parent, Vec3 position, Vec3 size) {
    Object* o = Box(name, position, size, 1);
    if (parent) o->SetParent(parent);
    return o;
  }
  void Join(Object* limb, Object* parent, Vec3 anchor) {
    auto& joint = limb->AddComponent<CharacterJoint>();
    joint.ConnectedBody = parent->GetComponent<Rigidbody>();
    joint.Anchor = anchor;
    joint.Swing1Limit = 30;
    joint.Swing2Limit = 30;
    const Vec3 world = limb->GetTransform().TransformPoint(anchor);
    _links.push_back({&joint, limb, parent, parent->GetTransform().InverseTransformPoint(world)});
  }
  void BuildDummy(Vec3 at) {
    _root = Object::Create("Dummy");
    _root->GetTransform().SetPosition(at);
    Object* pelvis = Limb("Pelvis", _root, at + Vec3{0, 1.0f, 0}, {0.6f, 0.3f, 0.3f});
    Object* torso = Limb("Torso", pelvis, at + Vec3{0, 1.5f, 0}, {0.6f, 0.6f, 0.3f});
    Object* head = Limb("Head", torso, at + Vec3{0, 2.0f, 0}, {0.3f, 0.3f, 0.3f});
    Join(torso, pelvis, {0, -0.35f, 0});
    Join(head, torso, {0, -0.2f, 0});
    for (float side : {-1.0f, 1.0f}) {
      Object* leg = Limb("Leg", pelvis, at + Vec3{0.2f * side, 0.45f, 0}, {0.2f, 0.8f, 0.2f});
      Join(leg, pelvis, {0, 0.45f, 0});
      Object* arm = Limb("Arm", torso, at + Vec3{0.6f * side, 1.7f, 0}, {0.5f, 0.15f, 0.15f});
      Join(arm, torso, {-0.3f * side, 0, 0});
    }
  }
  // The largest distance between a joint's point on the limb and on its parent.
  float WorstGap() const {
    float worst = 0;
    for (const Link& l : _links) {
      const Vec3 onLimb = l.Limb->GetTransform().TransformPoint(l.Joint->Anchor);
      const Vec3 onParent = l.Parent->GetTransform().TransformPoint(l.AnchorOnParent);
      worst = std::max(worst, glm::length(onLimb - onParent));
    }
    return worst;
  }
  void ForEachLimb(const std::function<void(Object&)>& fn) {
    std::function<void(Object&)> walk = [&](Object& o) {
      if (o.GetComponent<Rigidbody>()) fn(o);
      for (const auto& child : o.Children()) walk(*child);
    };
    walk(*_root);
  }

  Object* _root = nullptr;
  std::vector<Link> _links;
};

TEST_F(JointTest, DroppedRagdollStaysConnected) {
  Ground();
  BuildDummy({0, 2, 0});
  // A push so it tumbles instead of landing upright.
  _links[0].Limb->GetComponent<Rigidbody>()->AddForce({3, 0, 1}, engine::ForceMode::VelocityChange);
  float worst = 0;
  for (int i = 0; i < 250; ++i) {
    Step();
    worst = std::max(worst, WorstGap());
  }
  EXPECT_LT(worst, 0.03f);
  EXPECT_LT(_links[0].Limb->GetTransform().Position().y, 1.0f);  // The torso came down.
}

// Standing: limbs kinematic with their volumes off, carried by the dummy. Going limp: volumes
// on, limbs dynamic. The limbs' mass centres move when their volumes return.
TEST_F(JointTest, StandingRagdollGoesLimpAndStaysConnected) {
  Ground();
  BuildDummy({0, 0, 0});
  ForEachLimb([](Object& limb) {
    limb.GetComponent<Rigidbody>()->SetKinematic(true);
    limb.GetComponent<engine::Collider>()->SetEnabled(false);
  });
  for (int i = 0; i < 20; ++i) {
    _root->GetTransform().Translate({0.05f, 0, 0});
    Step();
  }
  EXPECT_NEAR(_links[0].Limb->GetTransform().Position().x, 1.0f, 1e-4f);
  ForEachLimb([](Object& limb) {
    limb.GetComponent<engine::Collider>()->SetEnabled(true);
    limb.GetComponent<Rigidbody>()->SetKinematic(false);
  });
  float worst = 0;
  for (int i = 0; i < 200; ++i) {
    Step();
    worst = std::max(worst, WorstGap());
  }
  EXPECT_LT(worst, 0.03f);
  EXPECT_LT(_links[1].Limb->GetTransform().Position().y, 1.2f);  // The head dropped.
}

TEST_F(JointTest, JointWithoutConnectedBodyHoldsTheLimbInPlace) {
  Object* lamp = Box("Lamp", {0, 5, 0}, {0.2f, 1, 0.2f}, 1);
  auto& joint = lamp->AddComponent<CharacterJoint>();
  joint.Anchor = {0, 0.5f, 0};
  lamp->GetComponent<Rigidbody>()->AddForce({2, 0, 0}, engine::ForceMode::VelocityChange);
  float swing = 0;
  for (int i = 0; i < 100; ++i) {
    Step();
    const Vec3 top = lamp->GetTransform().TransformPoint({0, 0.5f, 0});
    EXPECT_LT(glm::length(top - Vec3{0, 5.5f, 0}), 0.02f);
    swing = std::max(swing, lamp->GetTransform().Position().x);
  }
  // It swings about its top, held by the swing limit (40 degrees) short of the horizontal.
  EXPECT_GT(swing, 0.2f);
  EXPECT_LT(swing, 0.5f * std::sin(glm::radians(41.0f)));
}

}  // namespace
}  // namespace physicstest
