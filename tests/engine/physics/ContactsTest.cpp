#include <gtest/gtest.h>

#include "PhysicsFixture.h"

namespace physicstest {
namespace {

using engine::Physics;

class ContactsTest : public PhysicsTest {};

TEST_F(ContactsTest, LandingBeginsOnceForBothSidesWithTheOtherSidesRecord) {
  Object* ground = Ground();
  Object* ball = Ball("Ball", {0, 2, 0});
  auto& onBall = ball->AddComponent<Recorder>();
  auto& onGround = ground->AddComponent<Recorder>();

  Step(150);  // Lands, maybe bounces a little, comes to rest.

  ASSERT_EQ(onBall.Contacts.size(), 1u);
  ASSERT_EQ(onGround.Contacts.size(), 1u);
  const engine::Collision& seenByBall = onBall.Contacts[0];
  EXPECT_EQ(seenByBall.Collider.Get(), ground->GetComponent<engine::Collider>());
  EXPECT_EQ(seenByBall.Object.Get(), ground);
  EXPECT_FALSE(seenByBall.Rigidbody);
  EXPECT_EQ(seenByBall.ThisCollider.Get(), ball->GetComponent<engine::Collider>());
  EXPECT_GT(seenByBall.Normal().y, 0.99f);
  EXPECT_LT(seenByBall.RelativeVelocity.y, -5.0f);  // About sqrt(2 g 1.5).
  EXPECT_NEAR(seenByBall.Point().y, 0, 0.05f);

  const engine::Collision& seenByGround = onGround.Contacts[0];
  EXPECT_EQ(seenByGround.Rigidbody.Get(), ball->GetComponent<engine::Rigidbody>());
  EXPECT_LT(seenByGround.Normal().y, -0.99f);
  EXPECT_GT(seenByGround.RelativeVelocity.y, 5.0f);
  EXPECT_NEAR(ball->GetTransform().Position().y, 0.5f, 0.05f);
}

TEST_F(ContactsTest, SeparatedPairBeginsAgain) {
  Ground();
  Object* ball = Ball("Ball", {0, 1, 0});
  auto& onBall = ball->AddComponent<Recorder>();
  Step(60);
  ASSERT_EQ(onBall.Contacts.size(), 1u);
  ball->GetComponent<engine::Rigidbody>()->SetPosition({0, 3, 0});
  Step(120);
  EXPECT_EQ(onBall.Contacts.size(), 2u);
}

// Re-entering the world (layer, scale, kinematic changes) is no new contact for a resting pair.
TEST_F(ContactsTest, RestingPairDoesNotBeginAgainWhenABodyIsRebuilt) {
  Ground();
  Object* box = Box("Box", {0, 0.5f, 0}, {1, 1, 1}, 1);
  auto& onBox = box->AddComponent<Recorder>();
  Step(10);
  ASSERT_EQ(onBox.Contacts.size(), 1u);
  box->SetLayer(3);
  Step(10);
  box->GetTransform().SetLocalScale({1.01f, 1.01f, 1.01f});
  Step(10);
  auto* rb = box->GetComponent<engine::Rigidbody>();
  rb->SetKinematic(true);
  rb->SetKinematic(false);
  Step(10);
  EXPECT_EQ(onBox.Contacts.size(), 1u);
}

// Bullet refills the manifold of two spheres every step; that is one contact all along.
TEST_F(ContactsTest, BallRestingOnABallBeginsOnce) {
  Object* base = Ball("Base", {0, 0.5f, 0});
  base->GetComponent<engine::Rigidbody>()->SetKinematic(true);
  Object* top = Ball("Top", {0, 1.5f, 0});
  auto& onTop = top->AddComponent<Recorder>();
  Step(100);
  EXPECT_NEAR(top->GetTransform().Position().y, 1.5f, 0.02f);
  EXPECT_EQ(onTop.ContactsWith("Base"), 1);
}

TEST_F(ContactsTest, TriggerReportsEntryOnceToBothSidesAndDoesNotStopTheBody) {
  Ground();
  Object* zone = Box("Zone", {0, 2, 0}, {3, 1, 3});
  zone->GetComponent<engine::Collider>()->SetTrigger(true);
  Object* ball = Ball("Ball", {0, 4, 0});
  auto& onZone = zone->AddComponent<Recorder>();
  auto& onBall = ball->AddComponent<Recorder>();

  Step(150);

  EXPECT_EQ(onZone.Triggers, std::vector<std::string>{"Ball"});
  EXPECT_EQ(onBall.Triggers, std::vector<std::string>{"Zone"});
  EXPECT_TRUE(onZone.Contacts.empty());
  EXPECT_EQ(onBall.ContactsWith("Zone"), 0);
  EXPECT_EQ(onBall.ContactsWith("Ground"), 1);
  EXPECT_NEAR(ball->GetTransform().Position().y, 0.5f, 0.05f);
}

// A spinning holder: a kinematic body whose trigger moves with it. It notices a ball it is
// carried onto, but not its own solid part; made solid, the trigger volume stops balls.
TEST_F(ContactsTest, TriggerOfABodyMovesWithItAndCanTurnSolid) {
  Object* holder = Box("Holder", {-3, 1, 0}, {0.2f, 0.2f, 0.2f}, 1);
  holder->GetComponent<engine::Rigidbody>()->SetKinematic(true);
  auto& hit = holder->AddComponent<engine::SphereCollider>();
  hit.Radius = 0.6f;
  hit.SetTrigger(true);
  auto& onHolder = holder->AddComponent<Recorder>();
  Object* ball = Ball("Ball", {0, 1, 0});
  ball->GetComponent<engine::Rigidbody>()->SetUseGravity(false);

  for (int i = 0; i < 20; ++i) {  // The trigger reaches the ball, the solid box does not.
    holder->GetTransform().Translate({0.1f, 0, 0});
    Step();
  }
  EXPECT_EQ(onHolder.Triggers, std::vector<std::string>{"Ball"});
  EXPECT_EQ(hit.AttachedRigidbody(), holder->GetComponent<engine::Rigidbody>());
  EXPECT_NEAR(ball->GetTransform().Position().x, 0, 1e-4f);  // Triggers push nothing.

  hit.SetTrigger(false);
  ball->GetComponent<engine::Rigidbody>()->SetPosition({-1, 3, 0});
  ball->GetComponent<engine::Rigidbody>()->SetVelocity({0, -5, 0});
  Step(30);
  EXPECT_GT(ball->GetTransform().Position().y, 2.0f);
  EXPECT_EQ(onHolder.ContactsWith("Ball"), 1);
}

TEST_F(ContactsTest, TriggerFlagSwitchesAtRunTime) {
  Object* shelf = Box("Shelf", {0, 1, 0}, {3, 0.2f, 3});
  auto* shelfCollider = shelf->GetComponent<engine::Collider>();
  shelfCollider->SetTrigger(true);
  Object* ball = Ball("Ball", {0, 2, 0});
  Object* catcher = Box("Catcher", {0, -3, 0}, {3, 1, 3});

  Step(20);  // Falls into the trigger, which lets it through.
  shelfCollider->SetTrigger(false);
  ball->GetComponent<engine::Rigidbody>()->SetPosition({0, 2, 0});
  ball->GetComponent<engine::Rigidbody>()->SetVelocity({0, 0, 0});
  Step(100);
  EXPECT_NEAR(ball->GetTransform().Position().y, 1.6f, 0.05f);  // Rests on the shelf.

  shelfCollider->SetTrigger(true);
  Step(100);
  EXPECT_NEAR(ball->GetTransform().Position().y, -2.0f, 0.05f);  // Rests on the catcher.
  (void)catcher;
}

// A body of two child volumes lands on both: the body's object hears both begins, each
// child only its own.
TEST_F(ContactsTest, CompoundBodyBeginsReachTheBodyObject) {
  Ground();
  Object* body = Object::Create("Body");
  body->GetTransform().SetPosition({0, 1, 0});
  body->AddComponent<engine::Rigidbody>();
  auto& onBody = body->AddComponent<Recorder>();
  Object* left = Box("Left", {-1, 1, 0});
  Object* right = Box("Right", {1, 1, 0});
  left->SetParent(body);
  right->SetParent(body);
  auto& onLeft = left->AddComponent<Recorder>();

  Step(100);

  EXPECT_EQ(onBody.ContactsWith("Ground"), 2);
  ASSERT_EQ(onLeft.Contacts.size(), 1u);
  EXPECT_EQ(onLeft.Contacts[0].ThisCollider.Get(), left->GetComponent<engine::Collider>());
  EXPECT_NEAR(left->GetTransform().Position().y, 0.5f, 0.05f);
}

TEST_F(ContactsTest, StaticAndKinematicVolumesDoNotReportTouchingEachOther) {
  Object* wall = Box("Wall", {0, 0, 0});
  auto& onWall = wall->AddComponent<Recorder>();
  Object* mover = Box("Mover", {0, 0, 0.5f}, {1, 1, 1}, 1);
  mover->GetComponent<engine::Rigidbody>()->SetKinematic(true);
  Object* other = Box("Other", {0, 0, -0.5f}, {1, 1, 1}, 1);
  other->GetComponent<engine::Rigidbody>()->SetKinematic(true);
  Step(10);
  EXPECT_TRUE(onWall.Contacts.empty());
  EXPECT_TRUE(mover->AddComponent<Recorder>().Contacts.empty());
}

// Callbacks that destroy, deactivate or disable what they touch, while several contacts of
// the same step are still to be delivered.
TEST_F(ContactsTest, CallbacksMayDestroyWhatTheyTouch) {
  Object* ground = Ground();
  auto& onGround = ground->AddComponent<Recorder>();
  int n = 0;
  onGround.OnContact = [&n](const engine::Collision& c) {
    Object* hit = c.Object.Get();
    switch (n++ % 3) {
      case 0:
        engine::DestroyImmediate(hit);
        break;
      case 1:
        hit->SetActive(false);
        break;
      default:
        engine::Destroy(hit);
        c.ThisCollider->SetEnabled(false);
        break;
    }
  };
  for (int i = 0; i < 9; ++i) Ball("Ball", {i * 1.5f - 6, 0.51f, 0});

  Step(5);
  _runtime.Frame();
  // All nine touch down in one step; the ground stops listening at the third.
  EXPECT_EQ(n, 3);
  EXPECT_FALSE(ground->GetComponent<engine::Collider>()->Enabled());
  Step(5);
}

}  // namespace
}  // namespace physicstest
