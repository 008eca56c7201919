/*
 * Skipping a level is tested from the grant to its effects: targets get a timed destruction,
 * bodies held by hit zones are released, and an ad report is written unless the development key
 * started the skip. The time and destructor systems run after the skip system, so a target really
 * disappears once enough frames have passed.
 */
#include <gtest/gtest.h>

#include "ads/AdActions.h"
#include "ads/AdsTestSupport.h"
#include "ads/SkipLevelSystem.h"
#include "bridge/time/TimedDestructorSystem.h"
#include "bridge/time/UTimeSystem.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/interactions/RagdollComponent.h"

namespace {

using game::HitZone;
using game::TargetDummy;

struct SkipLevelTest : ::testing::Test, adstest::AdsWorld {
  bridge::TimeService time;

  SkipLevelTest() {
    // Bodies move only when a test calls Simulate itself, which keeps the falling test independent
    // of the frame loop.
    engine::Physics::SetAutoSimulation(false);
    Systems.Add<ads::SkipLevelSystem>()
        .Add<bridge::UTimeSystem>()
        .Add<bridge::TimedDestructorSystem>()
        .Inject(time);
    Systems.Init();
  }

  ecs::Entity Target() {
    ecs::Entity e = World.NewEntity();
    World.Add<TargetDummy>(e);
    World.Add<game::RagdollComponent>(e);  // Targets with a ragdoll are the ones skipped.
    return e;
  }
  // A frozen body one metre above the floor of nothing.
  engine::Rigidbody& FrozenBody() {
    engine::Object* o = engine::Object::Create("Frozen");
    o->GetTransform().SetPosition({0, 1, 0});
    o->AddComponent<engine::BoxCollider>();
    auto& rb = o->AddComponent<engine::Rigidbody>();
    rb.SetKinematic(true);
    return rb;
  }
  void Frames(int count, float dt) {
    for (int i = 0; i < count; ++i) {
      Runtime.Frame(dt);
      Systems.Run();
    }
  }
};

// After 1 + 13 frames of 0.1 s, 1.4 s have passed and both targets live; two more make 1.6 s and
// both are gone. The dying one had 3 s left, so the skip must shorten a destruction already under
// way.
TEST_F(SkipLevelTest, AGrantedSkipEndsEveryTargetAfterOneAndAHalfSeconds) {
  ecs::Entity standing = Target();
  ecs::Entity dying = Target();
  World.Add<bridge::DestroyTag>(dying).DestroyTime = 3;
  Grant(std::make_shared<ads::SkipLevel>());
  Frames(1, 0.1f);
  EXPECT_EQ(CountOf<game::SkipLevelSignal>(), 0);
  EXPECT_EQ(WatchReports("skip_level"), 1);
  Frames(13, 0.1f);
  EXPECT_TRUE(World.IsAlive(standing));
  EXPECT_TRUE(World.IsAlive(dying));
  Frames(2, 0.1f);
  EXPECT_EQ(CountOf<TargetDummy>(), 0);
  EXPECT_EQ(WatchReports("skip_level"), 1);
}

TEST_F(SkipLevelTest, HitZonesLetTheirBodiesFall) {
  engine::Rigidbody& body = FrozenBody();
  ecs::Entity zone = World.NewEntity();
  // The second reference is empty, so the skip has to pass over a missing body and still release
  // the real one.
  World.Add<HitZone>(zone).Targets = {engine::Ref<engine::Rigidbody>(&body),
                                      engine::Ref<engine::Rigidbody>()};
  Grant(std::make_shared<ads::SkipLevel>());
  Frames(1, 0.02f);
  EXPECT_FALSE(body.IsKinematic());
  // 25 steps of 0.02 s make half a second of falling, enough to drop from one metre to below 0.5.
  for (int i = 0; i < 25; ++i) engine::Physics::Simulate(0.02f);
  EXPECT_LT(body.GetObject().GetTransform().Position().y, 0.5f);
}

TEST_F(SkipLevelTest, TheDevelopmentKeySkipsWithoutReportingAnAd) {
  ecs::Entity target = Target();
  // A frame without the key shows that the target is not skipped by itself.
  Frames(1, 0.1f);
  EXPECT_FALSE(World.Has<bridge::DestroyTag>(target));
  engine::Input::BeginFrame();
  engine::Input::Apply({.Type = engine::InputEventType::KeyDown, .KeyCode = engine::Key::A});
  Systems.Run();
  EXPECT_TRUE(World.Has<bridge::DestroyTag>(target));
  EXPECT_EQ(WatchReports("skip_level"), 0);
}

}  // namespace
