/*
 * Drives rigid bodies through the engine's physics and checks where they end up, using the
 * fixture's helpers to build boxes and balls and to step the world. By default a step is 0.02
 * seconds, so 50 steps make one second, and expected heights come from the fall formula g t² / 2
 * with some tolerance for stepping. Forces, kinematic moves, layers, scale and parenting are
 * changed between steps to see when the simulation picks them up. Contacts are counted by a
 * recorder component on the object.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "engine/core/Time.h"

namespace physicstest {
namespace {

using engine::ForceMode;
using engine::Physics;
using engine::Rigidbody;

class BodyTest : public PhysicsTest {
 protected:
  // With gravity off, the velocity read back comes from the applied force alone.
  static Rigidbody& FloatingBox(float mass) {
    auto* rb = Box("Box", {0, 5, 0}, {1, 1, 1}, mass)->GetComponent<Rigidbody>();
    rb->SetUseGravity(false);
    return *rb;
  }
};

TEST_F(BodyTest, VelocityChangeIgnoresMassAndImpulseDoesNot) {
  // Nothing is stepped in this loop: these two modes must show in the velocity as soon as the call
  // returns.
  for (float mass : {0.1f, 1.0f, 50.0f}) {
    Rigidbody& a = FloatingBox(mass);
    a.AddForce({0, 0, 4}, ForceMode::VelocityChange);
    EXPECT_NEAR(a.Velocity().z, 4.0f, 1e-4f) << mass;
    Rigidbody& b = FloatingBox(mass);
    b.AddForce({0, 0, 4}, ForceMode::Impulse);
    // The same impulse gives 40 at mass 0.1 and 0.08 at mass 50.
    EXPECT_NEAR(b.Velocity().z, 4.0f / mass, 1e-3f) << mass;
    Rigidbody& c = FloatingBox(mass);
    c.AddTorque({0, 3, 0}, ForceMode::VelocityChange);
    EXPECT_NEAR(c.AngularVelocity().y, 3.0f, 1e-4f) << mass;
  }
}

TEST_F(BodyTest, ContinuousForcesActOverTheNextStep) {
  Rigidbody& force = FloatingBox(2);
  Rigidbody& acceleration = FloatingBox(2);
  force.AddForce({10, 0, 0});
  acceleration.AddForce({10, 0, 0}, ForceMode::Acceleration);
  Step();
  // A force is divided by the mass: 10 / 2 * 0.02 = 0.1. An acceleration is not, which gives 0.2.
  EXPECT_NEAR(force.Velocity().x, 10.0f / 2 * 0.02f, 1e-4f);
  EXPECT_NEAR(acceleration.Velocity().x, 10.0f * 0.02f, 1e-4f);
  Step();  // Forces do not carry over.
  // A force that carried over would have doubled this to 0.2.
  EXPECT_NEAR(force.Velocity().x, 0.1f, 1e-4f);
}

// Resting friction holds in every direction along the contact, so a tall stack never creeps.
TEST_F(BodyTest, StackOfBoxesStandsStill) {
  Box("Floor", {0, -0.5f, 0}, {10, 1, 10});
  std::vector<Object*> stack;
  // The floor's top is at y = 0 and the blocks are 0.8 high, so their centres start at 0.4, 1.2,
  // 2.0 and 2.8, just touching.
  for (int i = 0; i < 4; ++i) stack.push_back(Box("Block", {0, 0.4f + 0.8f * i, 0}, Vec3(0.8f), 1));
  // Awake the whole time, as a level's blocks are while balls fly about.
  for (int i = 0; i < 5 * 60; ++i) {
    // A sleeping stack would stand still whatever the friction does, so the blocks are kept awake
    // for the 300 steps.
    for (Object* o : stack) o->GetComponent<Rigidbody>()->WakeUp();
    Step(1, 1.0f / 60);
  }
  for (int i = 0; i < 4; ++i)
    EXPECT_LT(glm::distance(stack[i]->GetTransform().Position(), Vec3(0, 0.4f + 0.8f * i, 0)),
              0.01f)
        << "block " << i;
}

TEST_F(BodyTest, DynamicBodyWritesItsPoseBackAndFollowsATeleport) {
  Object* box = Box("Box", {0, 10, 0}, {1, 1, 1}, 1);
  Step(25);
  const float y = box->GetTransform().Position().y;
  // 25 steps are half a second, a fall of about 1.23 from 10.
  EXPECT_NEAR(y, 10.0f - 0.5f * 9.81f * 0.5f * 0.5f, 0.15f);
  EXPECT_NEAR(box->GetComponent<Rigidbody>()->Position().y, y, 1e-5f);

  // Moves the object behind the simulation's back; the next step has to take the new pose into the
  // body instead of writing the old one over it.
  box->GetTransform().SetPosition({3, 20, 0});
  Step();
  EXPECT_NEAR(box->GetTransform().Position().x, 3.0f, 1e-4f);
  // The box keeps its speed of about 5, so one step takes it some 0.1 below 20.
  EXPECT_GT(box->GetTransform().Position().y, 19.8f);
}

TEST_F(BodyTest, KinematicFlagSwitchesAtRunTime) {
  Object* box = Box("Box", {0, 5, 0}, {1, 1, 1}, 1);
  auto* rb = box->GetComponent<Rigidbody>();
  rb->SetKinematic(true);
  Step(30);
  EXPECT_FLOAT_EQ(box->GetTransform().Position().y, 5.0f);

  rb->SetKinematic(false);
  Step(30);
  const float fallen = box->GetTransform().Position().y;
  // 0.6 seconds of falling is about 1.8, from 5 down to roughly 3.2.
  EXPECT_LT(fallen, 4.0f);

  rb->SetKinematic(true);
  Step(30);
  // Compared with the height it had reached: switching back must stop the body where it is, with
  // no leftover speed.
  EXPECT_FLOAT_EQ(box->GetTransform().Position().y, fallen);
  rb->SetVelocity({0, -10, 0});  // Ignored while kinematic.
  Step(5);
  EXPECT_FLOAT_EQ(box->GetTransform().Position().y, fallen);
}

// A kinematic paddle moved through its transform sweeps a resting box along and reports it.
TEST_F(BodyTest, KinematicBodyFollowsItsTransformAndPushes) {
  Ground();
  Object* paddle = Box("Paddle", {-2, 0.5f, 0}, {0.5f, 1, 3}, 1);
  paddle->GetComponent<Rigidbody>()->SetKinematic(true);
  Object* box = Box("Box", {0, 0.5f, 0}, {1, 1, 1}, 1);
  auto& onBox = box->AddComponent<Recorder>();
  for (int i = 0; i < 60; ++i) {
    paddle->GetTransform().Translate({0.05f, 0, 0});
    Step();
  }
  // 60 moves of 0.05 carry the paddle from -2 to 1. Its front face ends at 1.25, so the box, 0.5
  // from centre to side, has to be pushed well past its start.
  EXPECT_NEAR(paddle->GetTransform().Position().x, 1.0f, 1e-4f);
  EXPECT_GT(box->GetTransform().Position().x, 1.2f);
  // Sixty steps of pushing are one lasting contact, so it begins once.
  EXPECT_EQ(onBox.ContactsWith("Paddle"), 1);
  // The body's speed is worked out from the transform's moves: 0.05 per 0.02 seconds is 2.5.
  EXPECT_GT(paddle->GetComponent<Rigidbody>()->Velocity().x, 2.0f);
}

TEST_F(BodyTest, GravityIsASetting) {
  Object* box = Box("Box", {0, 5, 0}, {1, 1, 1}, 1);
  Step();  // Asleep bodies must also get the new gravity.
  Physics::SetGravity({0, 2, 0});
  EXPECT_EQ(Physics::Gravity(), Vec3(0, 2, 0));
  // Clears the fall picked up in the first step, so the rise of about 1 in the next second comes
  // from the new gravity alone.
  box->GetComponent<Rigidbody>()->SetVelocity({0, 0, 0});
  Step(50);
  EXPECT_GT(box->GetTransform().Position().y, 5.5f);
}

TEST_F(BodyTest, LayerMatrixLetsIgnoredLayersPassThrough) {
  Ground();
  Object* ghost = Ball("Ghost", {0, 2, 0});
  ghost->SetLayer(9);
  Object* solid = Ball("Solid", {3, 2, 0});
  Physics::IgnoreLayerCollision(9, 0);
  // Set as 9 and 0 but read as 0 and 9: the order of the pair doesn't matter.
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(0, 9));
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(9, 9));
  // The mask has a bit for each layer that still collides, so only bit 9 is missing.
  EXPECT_EQ(Physics::GetLayerCollisionMask(0), ~(1 << 9));

  Step(50);
  EXPECT_LT(ghost->GetTransform().Position().y, 0.0f);
  EXPECT_NEAR(solid->GetTransform().Position().y, 0.5f, 0.05f);

  // Layers changed at run time take effect in the next step; so does the matrix.
  solid->SetLayer(9);
  Physics::IgnoreLayerCollision(9, 0, false);
  // The ghost has dropped below the ground by now, so it is put back above it at rest before it
  // can land.
  ghost->GetComponent<Rigidbody>()->SetPosition({0, 2, 0});
  ghost->GetComponent<Rigidbody>()->SetVelocity({0, 0, 0});
  Step(60);
  EXPECT_NEAR(ghost->GetTransform().Position().y, 0.5f, 0.05f);
  EXPECT_NEAR(solid->GetTransform().Position().y, 0.5f, 0.05f);
  Physics::IgnoreLayerCollision(9, 0);
  // A ball at rest may be asleep and would stay where it is, so it is woken to be stepped under
  // the changed matrix.
  solid->GetComponent<Rigidbody>()->WakeUp();
  Step(40);
  EXPECT_LT(solid->GetTransform().Position().y, 0.0f);
}

TEST_F(BodyTest, AutomaticSimulationStepsWithTheFixedStepUntilSwitchedOff) {
  Object* box = Box("Box", {0, 10, 0}, {1, 1, 1}, 1);
  Physics::SetAutoSimulation(true);
  // No Step here: the runtime's own frames must drive the physics, and a half second drops the box
  // about 1.23.
  for (int i = 0; i < 30; ++i) _runtime.Frame();  // Half a second of 1/60 frames.
  const float y = box->GetTransform().Position().y;
  EXPECT_NEAR(y, 10.0f - 0.5f * 9.81f * 0.25f, 0.15f);
  Physics::SetAutoSimulation(false);
  for (int i = 0; i < 30; ++i) _runtime.Frame();
  EXPECT_FLOAT_EQ(box->GetTransform().Position().y, y);
}

// A frame hitch hands Simulate a long step; the ball must not pass through the floor.
TEST_F(BodyTest, LongStepDoesNotTunnel) {
  Box("Floor", {0, -0.1f, 0}, {4, 0.2f, 4});
  Object* ball = Ball("Ball", {0, 1.0f, 0}, 0.2f);
  auto& onBall = ball->AddComponent<Recorder>();
  // Falling freely for 0.5 seconds would take the ball from 1 to about -0.23, below the floor's
  // underside at -0.2.
  Physics::Simulate(0.5f);
  EXPECT_GT(ball->GetTransform().Position().y, 0.15f);
  EXPECT_EQ(onBall.ContactsWith("Floor"), 1);
}

// Volumes follow their object's scale, as a holder shrinking away does.
TEST_F(BodyTest, ScaledVolumesRebuild) {
  Ground();
  Object* box = Box("Box", {0, 1, 0}, {2, 2, 2}, 1);
  Step(60);
  EXPECT_NEAR(box->GetTransform().Position().y, 1.0f, 0.05f);
  // The side shrinks from 2 to 1, so the box has to drop until its centre is at 0.5. With the old
  // volume it would stay at 1.
  box->GetTransform().SetLocalScale({0.5f, 0.5f, 0.5f});
  Step(60);
  EXPECT_NEAR(box->GetTransform().Position().y, 0.5f, 0.05f);
}

TEST_F(BodyTest, ColliderLeavesAndJoinsItsBodyAtRunTime) {
  Object* body = Box("Body", {0, 5, 0}, {1, 1, 1}, 1);
  body->GetComponent<Rigidbody>()->SetUseGravity(false);
  Object* part = Box("Part", {2, 5, 0});
  part->SetParent(body);
  auto* partCollider = part->GetComponent<engine::Collider>();
  // Checked without a step in between: parenting alone joins the collider to the body above it.
  EXPECT_EQ(partCollider->AttachedRigidbody(), body->GetComponent<Rigidbody>());
  part->SetParent(nullptr);
  Step();
  EXPECT_EQ(partCollider->AttachedRigidbody(), nullptr);
  body->GetComponent<Rigidbody>()->SetEnabled(false);
  // Disabling the body lets go of the collider on its own object at once, again before any step.
  EXPECT_EQ(body->GetComponent<engine::Collider>()->AttachedRigidbody(), nullptr);
}

}  // namespace
}  // namespace physicstest
