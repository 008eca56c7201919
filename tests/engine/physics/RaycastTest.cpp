/*
 * Checks the physics queries (raycasts, sphere casts, overlaps) and collider bounds against small
 * worlds of boxes and balls built with the fixture's helpers. Many tests never step the
 * simulation: a query has to take in pending changes to transforms, layers, parents and sizes by
 * itself. Others step or run a frame first, so that the change reaches a volume the world already
 * knows. Boxes are unit cubes by default, so a box at z 5 shows its near face at 4.5.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>

#include "PhysicsFixture.h"

namespace physicstest {
namespace {

using engine::Physics;
using engine::QueryTriggerInteraction;

class RaycastTest : public PhysicsTest {};

TEST_F(RaycastTest, FirstHitReportsPointNormalDistanceAndCollider) {
  Object* wall = Box("Wall", {0, 0, 5});
  Box("Behind", {0, 0, 8});

  // The direction has length 2 on purpose. Distance still comes back in world units, 5 - 0.5 =
  // 4.5, and not as 2.25 multiples of the direction.
  auto hit = Physics::Raycast({0, 0, 0}, {0, 0, 2});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->Collider.Get(), wall->GetComponent<engine::Collider>());
  EXPECT_NEAR(hit->Distance, 4.5f, 1e-3f);
  EXPECT_NEAR(hit->Point.z, 4.5f, 1e-3f);
  EXPECT_NEAR(hit->Normal.z, -1.0f, 1e-3f);
  // The wall was built without a mass and has no body, so the hit falls back to the wall's own
  // transform.
  EXPECT_EQ(hit->Rigidbody(), nullptr);
  EXPECT_EQ(hit->Transform(), &wall->GetTransform());

  // The near face at 4.5 lies beyond the limit of 4. A zero direction is a plain miss too.
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 4.0f));
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, -1}));
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}));
}

// Bullet refreshes bounds only of what it moves; volumes that game code moves or rescales,
// and sleeping bodies so moved, must still be found where they now are, steps later too.
TEST_F(RaycastTest, QueriesFindStaticAndSleepingVolumesWhereGameCodePutThem) {
  Ground();
  Object* wall = Box("Wall", {0, 1, 5});
  Object* crate = Box("Crate", {3, 0.5f, 5}, {1, 1, 1}, 1);
  // 200 steps of 0.02 are four simulated seconds, in which the crate settles. The assertion below
  // makes sure that the last case really moves a sleeping body.
  Step(200);
  ASSERT_TRUE(crate->GetComponent<engine::Rigidbody>()->IsSleeping());
  struct Case {
    const char* What;
    std::function<void()> Change;
    Vec3 From;
    const char* Expected;
  };
  const Case cases[] = {
      {"rescaled wall",
       [&] {
         // Six times as wide, the wall spans x -3 to 3 and meets the ray at x 2; before, it ended
         // at 0.5.
         wall->GetTransform().SetLocalScale({6, 1, 1});
       },
       {2, 1, 0},
       "Wall"},
      {"moved wall",
       [&] {
         wall->GetTransform().SetPosition({-4, 1, 5});
       },
       {-4, 1, 0},
       "Wall"},
      {"moved sleeping crate",
       [&] {
         crate->GetTransform().SetPosition({8, 0.5f, 5});
       },
       {8, 0.5f, 0},
       "Crate"},
  };
  // The cases share one world and their changes add up, so the wall is still six wide when it is
  // moved.
  for (const Case& c : cases) {
    c.Change();
    // The first cast follows a single step, the second comes 30 steps later, when a bound
    // refreshed just once could have gone stale.
    for (int steps : {1, 30}) {
      Step(steps);
      auto hit = Physics::Raycast(c.From, {0, 0, 1}, 20);
      ASSERT_TRUE(hit) << c.What << " after " << steps << " steps";
      EXPECT_EQ(hit->Collider->GetObject().Name(), c.Expected) << c.What;
    }
  }
}

// A trigger at z 3, a solid box at z 6 on layer 0 and another at z 9 on layer 8.
struct MaskCase {
  const char* Name;
  int Mask;
  QueryTriggerInteraction Triggers;
  // Matters only with UseGlobal. The "ignore" and "collide" rows set it the opposite way to show
  // that the query's own option wins.
  bool GlobalHitsTriggers;
  const char* Expected;  // Null: nothing is hit.
};

class RaycastMaskTest : public PhysicsTest, public ::testing::WithParamInterface<MaskCase> {};

TEST_P(RaycastMaskTest, LayerMaskAndTriggerOptionChooseWhatIsHit) {
  const MaskCase& c = GetParam();
  Box("Trigger", {0, 0, 3})->GetComponent<engine::Collider>()->SetTrigger(true);
  Box("Near", {0, 0, 6});
  Box("Far", {0, 0, 9})->SetLayer(8);
  Physics::SetQueriesHitTriggers(c.GlobalHitsTriggers);

  auto hit = Physics::Raycast({0, 0, 0}, {0, 0, 1}, Physics::Infinity, c.Mask, c.Triggers);
  // A null name must be dealt with here, before it is compared with a string below.
  if (!c.Expected) {
    EXPECT_FALSE(hit) << c.Name;
    return;
  }
  ASSERT_TRUE(hit) << c.Name;
  EXPECT_EQ(hit->Collider->GetObject().Name(), c.Expected) << c.Name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RaycastMaskTest,
    ::testing::Values(
        MaskCase{"global on", Physics::AllLayers, QueryTriggerInteraction::UseGlobal, true,
                 "Trigger"},
        MaskCase{"global off", Physics::AllLayers, QueryTriggerInteraction::UseGlobal, false,
                 "Near"},
        MaskCase{"ignore", Physics::AllLayers, QueryTriggerInteraction::Ignore, true, "Near"},
        MaskCase{"collide", Physics::AllLayers, QueryTriggerInteraction::Collide, false, "Trigger"},
        MaskCase{"layer 8 only", 1 << 8, QueryTriggerInteraction::Collide, true, "Far"},
        MaskCase{"no layer", 0, QueryTriggerInteraction::Collide, true, nullptr}),
    [](const auto& p) {
      // GoogleTest accepts only letters, digits and underscores in these names, so "layer 8 only"
      // becomes "layer_8_only".
      std::string name = p.param.Name;
      for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

TEST_F(RaycastTest, DefaultLayersSkipTheIgnoreRaycastLayer) {
  Box("Hidden", {0, 0, 3})->SetLayer(Physics::IgnoreRaycastLayer);
  Box("Seen", {0, 0, 6});
  // Without a mask the nearer box is passed over; AllLayers below brings it back.
  EXPECT_EQ(Physics::Raycast({0, 0, 0}, {0, 0, 1})->Collider->GetObject().Name(), "Seen");
  EXPECT_EQ(
      Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, Physics::AllLayers)->Collider->GetObject().Name(),
      "Hidden");
}

TEST_F(RaycastTest, RaycastAllListsEveryVolumeNearestFirst) {
  // Created out of order, so that a list in creation order would fail.
  Box("C", {0, 0, 9});
  Box("A", {0, 0, 3});
  Box("B", {0, 0, 6});
  auto hits = Physics::RaycastAll({0, 0, 0}, {0, 0, 1});
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].Collider->GetObject().Name(), "A");
  EXPECT_EQ(hits[1].Collider->GetObject().Name(), "B");
  EXPECT_EQ(hits[2].Collider->GetObject().Name(), "C");
  // B's centre at 6 less half its depth gives 5.5.
  EXPECT_NEAR(hits[1].Distance, 5.5f, 1e-3f);
}

// A body made of two child volumes on different layers reports the child that was hit.
TEST_F(RaycastTest, CompoundBodyReportsTheChildVolumeAndItsBody) {
  Object* body = Object::Create("Body");
  auto& rb = body->AddComponent<engine::Rigidbody>();
  rb.SetUseGravity(false);
  Object* left = Box("Left", {-1, 0, 5});
  Object* right = Box("Right", {1, 0, 5});
  left->SetParent(body);
  right->SetParent(body);
  right->SetLayer(8);

  auto hit = Physics::Raycast({1, 0, 0}, {0, 0, 1});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->Collider.Get(), right->GetComponent<engine::Collider>());
  EXPECT_EQ(hit->Rigidbody(), &rb);
  // With a body above the volume, the hit's transform is the body's, not the child's.
  EXPECT_EQ(hit->Transform(), &body->GetTransform());
  EXPECT_EQ(left->GetComponent<engine::Collider>()->AttachedRigidbody(), &rb);
  // Mask 1 holds layer 0 alone. Right, on layer 8, is missed while Left is still hit, so the
  // filter looks at each volume and not at the body they share.
  EXPECT_FALSE(Physics::Raycast({1, 0, 0}, {0, 0, 1}, 100, 1));
  EXPECT_TRUE(Physics::Raycast({-1, 0, 0}, {0, 0, 1}, 100, 1));
}

TEST_F(RaycastTest, QueriesSeeVolumesAddedOrMovedBeforeThem) {
  Object* box = Box("Box", {0, 0, 5});
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
  // The frame puts the move after the world has already run with the box in its old place.
  _runtime.Frame();
  box->GetTransform().SetPosition({0, 10, 5});
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
  EXPECT_TRUE(Physics::Raycast({0, 10, 0}, {0, 0, 1}));
  box->GetComponent<engine::Collider>()->SetEnabled(false);
  EXPECT_FALSE(Physics::Raycast({0, 10, 0}, {0, 0, 1}));
}

// The world visits only volumes whose transforms were written, so every other way a volume
// moves must reach it: an ancestor moving, a new parent, a new layer, a resize.
TEST_F(RaycastTest, QueriesSeeVolumesMovedFromOutside) {
  Object* outer = Object::Create("Outer");
  Object* holder = Object::Create("Holder");
  holder->SetParent(outer);
  Object* box = Box("Box", {0, 0, 5});
  box->SetParent(holder);
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
  _runtime.Frame();

  // The box hangs two levels below and its own transform is not written, yet it must now be found
  // at x 3.
  outer->GetTransform().SetPosition({3, 0, 0});
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
  EXPECT_TRUE(Physics::Raycast({3, 0, 0}, {0, 0, 1}));
  _runtime.Frame();

  Object* other = Object::Create("Other");
  other->GetTransform().SetPosition({0, 4, 0});
  // False keeps the local pose, so the box's offset of z 5 now counts from Other and puts it at
  // {0, 4, 5}.
  box->SetParent(other, false);
  EXPECT_TRUE(Physics::Raycast({0, 4, 0}, {0, 0, 1}));
  outer->GetTransform().SetPosition({0, 0, 0});  // No longer above the box.
  _runtime.Frame();
  EXPECT_TRUE(Physics::Raycast({0, 4, 0}, {0, 0, 1}));

  box->SetLayer(8);
  EXPECT_FALSE(Physics::Raycast({0, 4, 0}, {0, 0, 1}, 100, 1));
  _runtime.Frame();

  auto* volume = box->GetComponent<engine::BoxCollider>();
  // Size is a plain field, so writing it is followed by GeometryChanged. Five wide, the box
  // reaches x 2.5 and meets the ray at x 2, which it missed with a half width of 0.5.
  volume->Size = {5, 1, 1};
  volume->GeometryChanged();
  EXPECT_TRUE(Physics::Raycast({2, 4, 0}, {0, 0, 1}));
}

TEST_F(RaycastTest, SphereCastAndOverlapFindNearbyVolumes) {
  Object* a = Box("A", {1.2f, 0, 5});
  Object* b = Ball("B", {0, 0, -3}, 0.5f, 0);
  Box("Far", {10, 0, 0});

  // A thin ray misses A; a fat sphere clips it.
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
  // A's near side is at x 0.7: out of reach for a ray along x 0, but within the sphere's radius of
  // 0.8.
  auto hit = Physics::SphereCast({0, 0, 0}, 0.8f, {0, 0, 1});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->Collider.Get(), a->GetComponent<engine::Collider>());

  // B's surface starts 2.5 from the centre, inside 3.2. A is more than 4.5 away and Far 9.5.
  auto found = Physics::OverlapSphere({0, 0, 0}, 3.2f);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0], b->GetComponent<engine::Collider>());
  EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 3.2f, 1 << 5).empty());
}

TEST_F(RaycastTest, BoundsFollowScaleAndRotation) {
  Object* box = Box("Box", {1, 2, 3}, {2, 1, 1});
  box->GetTransform().SetLocalScale({1, 2, 1});
  box->GetTransform().SetEulerAngles({0, 90, 0});
  // Scale comes first: {2, 1, 1} becomes {2, 2, 1}. The quarter turn about y then swaps x and z,
  // giving {1, 2, 2} in the world and extents of {0.5, 1, 1}.
  engine::Bounds bounds = box->GetComponent<engine::Collider>()->Bounds();
  EXPECT_NEAR(bounds.Center.x, 1, 1e-4f);
  EXPECT_NEAR(bounds.Extents.x, 0.5f, 1e-4f);
  EXPECT_NEAR(bounds.Extents.y, 1.0f, 1e-4f);
  EXPECT_NEAR(bounds.Extents.z, 1.0f, 1e-4f);
  EXPECT_TRUE(bounds.Contains({1, 2.9f, 3.9f}));
}

}  // namespace
}  // namespace physicstest
