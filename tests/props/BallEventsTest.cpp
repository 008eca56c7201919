/*
 * Throws balls at props built from JSON and checks the reactions: event actions, breaking loose
 * from a parent and switching off a collider after a delay. Wall builds a level with a counter and
 * a flag, Arm puts the Counter on its object, and Ball launches a sphere that reaches the wall as
 * frames pass. The Count handler registered by the fixture links the JSON function name to
 * Counter, so the tests can see how often and with which parameter an action ran.
 */
#include <gtest/gtest.h>

#include "PropsFixture.h"
#include "engine/anim/AnimationEvents.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/GameTypes.h"
#include "game/interactions/HItZoneListener.h"
#include "props/BallEvents.h"
#include "props/Rotator.h"

namespace propstest {
namespace {

using engine::Object;
using engine::Vec3;

// Counts the "Count" calls an event action sends to its object.
class Counter final : public engine::Behaviour {
 public:
  int Calls = 0;
  // Keeps the parameter of the latest call, which shows that the value from the JSON came through.
  int LastInt = 0;
};

// A wall at z = 5 with two reactions: a counted call and switching a flag object off.
std::string Wall(const std::string& type, bool trigger) {
  // The collider's trigger flag and the component type are spliced in separately, so callers must
  // pass a matching pair. The ids behind the @ signs are resolved within this same JSON.
  return R"({ "id": "root", "name": "Level", "children": [
    { "id": "counter", "name": "Counter" },
    { "id": "flag", "name": "Flag" },
    { "name": "Wall", "transform": { "position": [0, 0, 5] }, "components": [
      { "type": "BoxCollider", "size": [4, 4, 1], "isTrigger": )" +
         std::string(trigger ? "true" : "false") + R"( },
      { "type": ")" +
         type + R"(", "_events": [
        { "target": "@counter", "function": "Count", "intParameter": 7 },
        { "target": "@flag", "action": 1, "boolParameter": false } ] } ] } ] })";
}

class BallEventsTest : public PropsTest {
 protected:
  BallEventsTest() {
    // The fixture is built anew for each test but the handler table is shared by the process, so
    // the static flag limits registration to the first time.
    static bool registered = false;
    if (!registered)
      engine::AnimationEvents::Register<Counter>("Count", [](Counter& c, const auto& e) {
        ++c.Calls;
        c.LastInt = e.IntParameter;
      });
    registered = true;
  }
  Counter& Arm(Object& level) { return Child(level, "Counter")->AddComponent<Counter>(); }
  // Without gravity the ball flies straight. At 10 units/s it would cover the 5 units to the
  // wall's centre in half a second, 30 frames at 60 fps, so the 90 frames the tests run leave
  // ample room.
  Object* Ball(int layer, Vec3 at = {0, 0, 0}, Vec3 velocity = {0, 0, 10}) {
    Object* ball = Object::Create("Ball");
    ball->SetLayer(layer);
    ball->GetTransform().SetPosition(at);
    ball->AddComponent<engine::SphereCollider>().Radius = 0.25f;
    auto& rb = ball->AddComponent<engine::Rigidbody>();
    rb.SetUseGravity(false);
    rb.SetVelocity(velocity);
    return ball;
  }
};

TEST_F(BallEventsTest, BallContactRunsTheActionsOnceInOrder) {
  for (bool trigger : {false, true}) {
    SCOPED_TRACE(trigger ? "trigger" : "contact");
    // The second pass counts log lines too and must not see those of the first.
    log.Clear();
    Object* level = Place(trigger ? "t" : "c",
                          Wall(trigger ? "OnBallTriggerEnter" : "OnBallCollision", trigger));
    Counter& counter = Arm(*level);
    // The events answer to layer 9; the next test sends layer 0 against the same walls and expects
    // silence.
    Object* ball = Ball(9);
    Frames(90);
    EXPECT_EQ(counter.Calls, 1);
    EXPECT_EQ(counter.LastInt, 7);
    EXPECT_FALSE(Child(*level, "Flag")->ActiveSelf());
    EXPECT_EQ(log.Count("Got Ball Collision"), trigger ? 1 : 0);
    engine::Destroy(level);
    engine::Destroy(ball);
    // Both passes build their wall in the same place, so the old level and ball are cleared away
    // before the next ones appear.
    Frames(1);
  }
}

TEST_F(BallEventsTest, OtherObjectsDoNotSetTheEventsOff) {
  Object* level = Place("c", Wall("OnBallCollision", false));
  Object* triggerLevel = Place("t", Wall("OnBallTriggerEnter", true));
  // Moved 20 units aside so that each ball can meet only its own wall.
  triggerLevel->GetTransform().SetPosition({20, 0, 0});
  Counter& counter = Arm(*level);
  Counter& triggerCounter = Arm(*triggerLevel);
  Ball(0);
  Ball(0, {20, 0, 0});
  Frames(90);
  EXPECT_EQ(counter.Calls, 0);
  EXPECT_EQ(triggerCounter.Calls, 0);
  EXPECT_TRUE(Child(*level, "Flag")->ActiveSelf());
}

TEST_F(BallEventsTest, RedirectorRunsOneActionByIndexAndNamesAMissingOne) {
  Object* level = Place("r", R"({ "id": "root", "name": "Level", "children": [
    { "id": "counter", "name": "Counter" },
    { "id": "spin", "name": "Spinner", "components": [ { "type": "Rotator", "speed": [0, 90, 0] } ] },
    { "name": "Dancer", "components": [ { "type": "EventRedirector", "_events": [
        { "target": "@counter", "function": "Count" },
        { "target": "@spin", "function": "Toggle", "intParameter": 0 },
        { "target": null, "action": 2 } ] } ] } ] })");
  Counter& counter = Arm(*level);
  Object* dancer = Child(*level, "Dancer");
  // Clip events reach it by name, the way an animator on its object sends them.
  engine::AnimationEvent event;
  event.Function = "Event";
  // The integer picks the action by index: 1 is the Toggle entry, whose own parameter 0 switches
  // the rotator off. The counter belongs to index 0 and stays at 0.
  event.IntParameter = 1;
  engine::AnimationEvents::Send(*dancer, event);
  EXPECT_EQ(counter.Calls, 0);
  EXPECT_FALSE(Child(*level, "Spinner")->GetComponent<props::Rotator>()->active);

  auto* redirector = dancer->GetComponent<props::EventRedirector>();
  redirector->Event(0);
  // Index 2 exists but has a null target, and 3 is one past the end. Each logs its own message and
  // runs nothing, so only the call with 0 raises the count.
  redirector->Event(2);
  redirector->Event(3);
  EXPECT_EQ(counter.Calls, 1);
  EXPECT_TRUE(log.Contains("Event action on 'Dancer' has no target"));
  EXPECT_TRUE(log.Contains("EventRedirector on 'Dancer' has no event 3"));
}

TEST_F(BallEventsTest, UnparentOnCollisionBreaksLooseWhereItStands) {
  Object* level = Place("u", R"({ "name": "Shelf", "transform": { "position": [0, 0, 5] },
      "children": [ { "name": "Vase", "transform": { "position": [0, 1, 0] }, "components": [
        { "type": "BoxCollider" }, { "type": "UnparentOnCollision" } ] } ] })");
  Object* vase = Child(*level, "Vase");
  Ball(9, {0, 1, 0});
  Frames(5);
  // After 5 frames the ball has covered less than one unit, so the vase has not been touched yet.
  EXPECT_EQ(vase->Parent(), level);
  Frames(60);
  EXPECT_EQ(vase->Parent(), nullptr);
  // Unparenting keeps the world position: the shelf's (0, 0, 5) plus the vase's local (0, 1, 0)
  // gives (0, 1, 5).
  EXPECT_NEAR(glm::distance(vase->GetTransform().Position(), Vec3(0, 1, 5)), 0, 1e-4);
}

TEST_F(BallEventsTest, DisableColliderDelayTurnsTheVolumeOffAfterTheDelay) {
  Object* ball = Ball(9);
  auto& delay = ball->AddComponent<props::DisableColliderDelay>();
  Object* bare = Object::Create("Bare");
  bare->AddComponent<props::DisableColliderDelay>().Init(0.1f);  // Nothing to disable.
  delay.Init(0.1f);
  auto* collider = ball->GetComponent<engine::Collider>();
  EXPECT_EQ(delay.collider.Get(), collider);
  // The 0.1 s delay equals 6 frames at 60 fps, so the collider is still on after 5 and off after
  // 8. The gap keeps the check clear of rounding at the exact frame.
  Frames(5);
  EXPECT_TRUE(collider->Enabled());
  Frames(3);
  EXPECT_FALSE(collider->Enabled());
}

}  // namespace
}  // namespace propstest

namespace propstest {
namespace {

TEST_F(BallEventsTest, AHitZoneReleasingOnItsObjectFiresItsBallEvents) {
  game::RegisterGameTypes(engine::TypeRegistry::Instance());
  Object* level = Place("z", Wall("OnBallTriggerEnter", true));
  Counter& counter = Arm(*level);
  auto& zone = Child(*level, "Wall")->AddComponent<game::HItZoneListener>();
  Frames(1);
  // No ball is thrown here: the call itself has to set off the trigger's actions on the same
  // object.
  zone.EnablePhysics();
  EXPECT_EQ(counter.Calls, 1);
  EXPECT_FALSE(Child(*level, "Flag")->ActiveSelf());
}

}  // namespace
}  // namespace propstest
