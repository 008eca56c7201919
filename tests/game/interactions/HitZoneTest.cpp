/*
 * Checks how hit zones hold bodies in place and let them fall, using real physics. Each zone
 * gathers the bodies inside its trigger box, and spawning hands them to a HitZone component and
 * leaves a listener on the object. Release then comes by two routes: a hit component on the zone's
 * entity, handled by the activator system, or a ball entering the trigger, handled by the
 * listener. Only the second passes the release on to a dependent zone, and only the first removes
 * the entity.
 */
#include <gtest/gtest.h>

#include "HitWorld.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/interactions/HItZoneListener.h"
#include "game/interactions/HitZoneActivator.h"
#include "game/interactions/SetPhysicsOnHit.h"
#include "game/world/HitComponents.h"
#include "game/world/LevelObjectComponents.h"

namespace hitstest {
namespace {

using engine::Object;
using engine::Rigidbody;
using engine::Vec3;

// Two hit zones, each a trigger box over two shelves of blocks that hang in the air; the first
// zone's release also releases the second.
class HitZoneTest : public HitWorld {
 protected:
  struct Zone {
    Object* Root = nullptr;
    // Turns null once the component is destroyed, so a test can see that spawning removed it; a
    // raw pointer would dangle.
    engine::Ref<game::SetPhysicsOnHit> Element;
    std::vector<Rigidbody*> Bodies;
    ecs::Entity Entity{};
  };

  // Both zones are built and linked before either is spawned, because spawning takes away the
  // elements that the link is written to.
  HitZoneTest() {
    Begin(game::RoundAssembly::Only<game::HitZoneActivator>());
    first = MakeZone("ZoneA", {0, 5, 0});
    second = MakeZone("ZoneB", {10, 5, 0});
    first.Element->_dependentSetPhysicsOnHit = second.Element.Get();
    first.Entity = Spawn(*first.Root);
    second.Entity = Spawn(*second.Root);
    stepPhysics = true;
    Frame();
  }

  Zone MakeZone(const std::string& name, Vec3 at) {
    Zone zone;
    zone.Root = Object::Create(name);
    zone.Root->GetTransform().SetPosition(at);
    zone.Root->AddComponent<engine::BoxCollider>().Size = {3, 3, 3};
    zone.Root->GetComponent<engine::BoxCollider>()->SetTrigger(true);
    zone.Element = &zone.Root->AddComponent<game::SetPhysicsOnHit>();
    Object* root = Object::Create(name + "Targets");
    zone.Element->TargetsRoot = root->GetTransform();
    // The box reaches 1.5 from its centre. Blocks at 0.6 to either side, 0.25 in half width, lie
    // well inside; the one at 4.0 begins at 3.75 and is out.
    for (float dx : {-0.6f, 0.6f, 4.0f}) {  // The last stands outside the zone's box.
      Object* block = Object::Create(name + "Block");
      block->SetParent(root);
      block->GetTransform().SetPosition(at + Vec3{dx, 0, 0});
      block->AddComponent<engine::BoxCollider>().Size = {0.5f, 0.5f, 0.5f};
      zone.Bodies.push_back(&block->AddComponent<Rigidbody>());
    }
    // Must follow the loop, as it gathers the bodies that exist at this moment.
    zone.Element->Collect();
    return zone;
  }
  // Counts bodies that physics may move. The block outside the box is always among them, so a held
  // zone reads 1 and a released one 3.
  static int Released(const Zone& zone) {
    int n = 0;
    for (Rigidbody* rb : zone.Bodies) n += rb->IsKinematic() ? 0 : 1;
    return n;
  }
  Object* Ball(Vec3 at, Vec3 velocity, int layer = 9) {
    Object* ball = Object::Create("Ball");
    ball->SetLayer(layer);
    ball->GetTransform().SetPosition(at);
    ball->AddComponent<engine::SphereCollider>().Radius = 0.2f;
    auto& rb = ball->AddComponent<Rigidbody>();
    rb.SetUseGravity(false);
    rb.SetVelocity(velocity);
    return ball;
  }

  Zone first, second;
};

TEST_F(HitZoneTest, ZoneCollectsTheBodiesInsideItsBoxAndHoldsThemInPlace) {
  ASSERT_EQ(first.Element, nullptr);  // Spawning removed the element...
  EXPECT_EQ(world.Get<game::HitZone>(first.Entity).Targets.size(), 2u);  // ...not its targets.
  EXPECT_EQ(Released(first), 1);  // Only the body outside the box still falls.
  const float y = first.Bodies[0]->Position().y;
  Frame(20);
  EXPECT_FLOAT_EQ(first.Bodies[0]->Position().y, y);
  EXPECT_NE(first.Root->GetComponent<game::HItZoneListener>(), nullptr);
}

TEST_F(HitZoneTest, RayHitReleasesOnlyItsOwnZoneAndRemovesIt) {
  // The second zone is the first one's dependent, yet it must stay held: a ray hit does not travel
  // along the link.
  world.Add<game::BulletHit>(first.Entity);
  Frame();
  EXPECT_EQ(Released(first), 3);
  EXPECT_EQ(Released(second), 1);
  EXPECT_FALSE(world.IsAlive(first.Entity));
  EXPECT_FALSE(first.Root->ActiveSelf());
  const float y = first.Bodies[0]->Position().y;
  Frame(10);
  EXPECT_LT(first.Bodies[0]->Position().y, y - 0.1f);  // Falling.
}

TEST_F(HitZoneTest, BallInTheTriggerReleasesTheZoneAndItsDependentOnce) {
  // Falls 10 units in the 8 frames, right through the box from 6.5 to 3.5. At x = 0 with radius
  // 0.2 it fits between the blocks, whose inner faces are at 0.35 to either side.
  Ball({0, 9, 0}, {0, -20, 0}, 0);  // Not a ball: it drops through unnoticed.
  Frame(8);
  EXPECT_EQ(Released(first), 1);
  // Covers 1.25 units a frame and meets the box face at x = -1.5 during the fourth frame. Its
  // underside is at 5.7, above the block tops at 5.25, so the trigger releases them and not a
  // knock.
  Ball({-6, 5.9f, 0}, {20, 0, 0});
  for (int i = 0; i < 10 && Released(first) < 3; ++i) Frame();
  EXPECT_EQ(Released(first), 3);
  EXPECT_EQ(Released(second), 3);
  EXPECT_EQ(log.Count("HitZoneListener trigger enter"), 1);
  EXPECT_EQ(log.Count("ZoneA calling ZoneB"), 1);
  // The listeners are looked for one frame after the release, when both must be gone.
  Frame();
  EXPECT_EQ(first.Root->GetComponent<game::HItZoneListener>(), nullptr);
  EXPECT_EQ(second.Root->GetComponent<game::HItZoneListener>(), nullptr);
  EXPECT_TRUE(world.IsAlive(first.Entity));  // The engine path leaves the zone's entity.
}

TEST_F(HitZoneTest, ZonesReleasingEachOtherStopAfterOneRound) {
  auto* a = first.Root->GetComponent<game::HItZoneListener>();
  auto* b = second.Root->GetComponent<game::HItZoneListener>();
  b->_dependentObject = first.Root;
  // Start is run by hand after the dependent has been changed, which closes the ring from A to B
  // and back to A.
  b->Start();
  // A calls B and B calls A, which must not call B again. Each message appearing once shows that
  // the chain ends instead of recursing.
  a->EnablePhysics();
  EXPECT_EQ(Released(first), 3);
  EXPECT_EQ(Released(second), 3);
  EXPECT_EQ(log.Count("ZoneB calling ZoneA"), 1);
  EXPECT_EQ(log.Count("ZoneA calling ZoneB"), 1);
}

TEST_F(HitZoneTest, ZoneWithoutTargetsReleasesNothing) {
  Object* empty = Object::Create("Empty");
  // No targets root is set and nothing is collected, so both release routes meet an empty list.
  // The entity is still removed as for any other hit zone.
  empty->AddComponent<game::SetPhysicsOnHit>();
  ecs::Entity e = Spawn(*empty);
  world.Add<game::BulletHit>(e);
  empty->GetComponent<game::HItZoneListener>()->EnablePhysics();
  Frame();
  EXPECT_FALSE(world.IsAlive(e));
  EXPECT_EQ(Released(first), 1);
}

}  // namespace
}  // namespace hitstest
