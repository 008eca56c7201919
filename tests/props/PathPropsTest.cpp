#include <gtest/gtest.h>

#include "PropsFixture.h"
#include "engine/anim/Animator.h"
#include "game/GameTypes.h"
#include "game/interactions/AnimFlipper.h"
#include "props/DummyWalk.h"
#include "props/PathMover.h"

namespace propstest {
namespace {

using engine::Object;
using engine::Vec3;

// A triangular path (authored point list) and a dummy walking it at 2 units/s.
const char* kWalker = R"({ "id": "root", "name": "Level", "children": [
  { "id": "path", "name": "Path", "components": [
      { "type": "DummyPath", "_points": ["@w0", "@w1", "@w2"] } ],
    "children": [
      { "id": "w0", "name": "W0", "transform": { "position": [0, 0, 0] } },
      { "id": "w1", "name": "W1", "transform": { "position": [4, 0, 0] } },
      { "id": "w2", "name": "W2", "transform": { "position": [4, 0, 4] } } ] },
  { "id": "dummy", "name": "Dummy", "transform": { "position": [9, 9, 9] },
    "components": [
      { "type": "DummyWalk", "_dummyPath": "@path/DummyPath", "_walkSpeed": 2 },
      { "type": "AnimFlipper" } ],
    "children": [ { "name": "Body", "components": [
      { "type": "Animator", "controller": "walker.animator.json" } ] } ] } ] })";

class DummyWalkTest : public PropsTest {
 protected:
  DummyWalkTest() {
    game::RegisterGameTypes(engine::TypeRegistry::Instance());
    Write("walker.animator.json", R"({ "kind": "animator",
      "parameters": [ { "name": "State", "type": "int", "default": 0 } ],
      "layers": [ { "states": [ { "name": "Idle" }, { "name": "Walking" } ] } ] })");
    level = Place("walker", kWalker);
    dummy = Child(*level, "Dummy");
    walk = dummy->GetComponent<props::DummyWalk>();
    animator = dummy->GetComponentInChildren<engine::Animator>();
    Object* path = Child(*level, "Path");
    for (const char* name : {"W0", "W1", "W2"})
      points.push_back(&Child(*path, name)->GetTransform());
  }
  Vec3 Feet() const { return dummy->GetTransform().Position() - Vec3{0, 1.34f, 0}; }

  Object* level = nullptr;
  Object* dummy = nullptr;
  props::DummyWalk* walk = nullptr;
  engine::Animator* animator = nullptr;
  std::vector<engine::Transform*> points;
};

TEST_F(DummyWalkTest, WalksTheLoopWaypointByWaypointFacingWhereItGoes) {
  // Placed on the first waypoint at its height above ground before anything runs.
  EXPECT_NEAR(glm::distance(Feet(), Vec3(0, 0, 0)), 0, 1e-4);
  Frames(1);
  EXPECT_EQ(walk->CurrentPoint(), points[1]);
  EXPECT_EQ(dummy->GetComponent<game::AnimFlipper>(), nullptr);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Walking"));
  EXPECT_EQ(animator->GetInteger("State"), -1);

  // 4 units at 2/s: two seconds to W1, then two to W2, then 5.66 back to W0.
  Frames(118);
  EXPECT_NEAR(glm::distance(Feet(), Vec3(4, 0, 0)), 0, 0.1);
  EXPECT_NEAR(dummy->GetTransform().EulerAngles().y, 90, 0.5);  // Facing +X after the turn.
  Frames(4);
  EXPECT_EQ(walk->CurrentPoint(), points[2]);
  Frames(116);
  EXPECT_NEAR(glm::distance(Feet(), Vec3(4, 0, 4)), 0, 0.1);
  Frames(4);
  EXPECT_EQ(walk->CurrentPoint(), points[0]);
  // Turning from +Z to face W0 (225 degrees) the short way at 200 deg/s takes 0.7 s.
  Frames(60);
  EXPECT_NEAR(dummy->GetTransform().EulerAngles().y, 225, 0.5);
  EXPECT_NEAR(dummy->GetTransform().EulerAngles().x, 0, 1e-3);
  Frames(150);
  EXPECT_EQ(walk->CurrentPoint(), points[1]);  // Round again.
}

TEST_F(DummyWalkTest, GoingLimpStopsTheWalkAtOnce) {
  Frames(30);
  animator->SetEnabled(false);
  Frames(1);
  const Vec3 stoppedAt = dummy->GetTransform().Position();
  Frames(60);
  EXPECT_EQ(dummy->GetTransform().Position(), stoppedAt);
}

TEST(MoveTowardsAngleTest, TurnsTheShorterWayAndLandsExactly) {
  struct Case {
    float From, To, Step, Expected;
  } cases[] = {{10, 350, 5, 5}, {350, 10, 5, 355}, {0, 90, 100, 90}, {270, 0, 20, 290}};
  for (const Case& c : cases)
    EXPECT_NEAR(props::MoveTowardsAngle(c.From, c.To, c.Step), c.Expected, 1e-4)
        << c.From << " -> " << c.To;
}

// Two waypoints from the path's children; the far one turned a quarter.
const char* kShuttle = R"({ "id": "root", "name": "Level", "children": [
  { "id": "path", "name": "Path", "components": [ { "type": "DummyPath" } ],
    "children": [
      { "name": "A", "transform": { "position": [0, 0, 0] } },
      { "name": "B", "transform": { "position": [0, 0, 6], "rotation": [0, 90, 0] } } ] },
  { "name": "Platform", "components": [
      { "type": "PathMover", "_dummyPath": "@path/DummyPath", "_moveSpeed": 3,
        "_startingPointId": %d, "_offsetFromGround": 0.5 } ] } ] })";

std::string Shuttle(int startingPoint) {
  char buffer[1024];
  std::snprintf(buffer, sizeof buffer, kShuttle, startingPoint);
  return buffer;
}

TEST_F(PropsTest, PathMoverReachesTheEndTakesItsRotationAndComesBack) {
  Object* level = Place("shuttle", Shuttle(0));
  engine::Transform& platform = Child(*level, "Platform")->GetTransform();
  Frames(1);
  EXPECT_NEAR(glm::distance(platform.Position(), Vec3(0, 0.5f, 0.05f)), 0, 1e-3);
  Frames(119);  // Two seconds at 3/s covers the 6 units, give or take two frames' travel.
  EXPECT_NEAR(glm::distance(platform.Position(), Vec3(0, 0.5f, 6)), 0, 0.11);
  EXPECT_NEAR(platform.EulerAngles().y, 90, 1e-2);
  // The turn at B costs up to a frame's travel each way.
  Frames(120);
  EXPECT_NEAR(glm::distance(platform.Position(), Vec3(0, 0.5f, 0)), 0, 0.11);
  EXPECT_NEAR(platform.EulerAngles().y, 0, 1e-2);
}

TEST_F(PropsTest, PathMoverWithAStartOffThePathStartsAtTheFirstWaypoint) {
  Object* level = Place("shuttle", Shuttle(5));
  Frames(1);
  EXPECT_TRUE(log.Contains("PathMover on 'Platform': starting point 5 is not on its path"));
  EXPECT_NEAR(Child(*level, "Platform")->GetTransform().Position().z, 0.05f, 1e-3);
}

}  // namespace
}  // namespace propstest
