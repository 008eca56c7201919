/*
 * Checks the props that move by themselves: sliding, turning, swinging, pinning a pose and holding
 * a timeline until play starts. Each test places a prop from JSON, runs a known number of frames
 * and compares the pose with one worked out from speed and time. A frame lasts 1/60 s unless a
 * test passes another length, so 60 frames make one second. Props that wait for the round are
 * released by invoking TTSButton::OnGameplayStart by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "PropsFixture.h"
#include "engine/anim/TimelinePlayer.h"
#include "props/Mover.h"
#include "props/PlayableDirectorController.h"
#include "props/Rotator.h"
#include "ui/hud/TTSButton.h"

namespace propstest {
namespace {

using engine::Object;
using engine::Vec3;

TEST_F(PropsTest, MoverSlidesAlongItsOwnOrTheWorldsAxes) {
  // Turned a quarter to the right, its own +X points along world -Z.
  Object* self = Place("self", R"({ "name": "Self", "transform": { "rotation": [0, 90, 0] },
      "components": [ { "type": "Mover", "speed": [1, 0, 0] } ] })");
  Object* world = Place("world", R"({ "name": "World", "transform": { "rotation": [0, 90, 0] },
      "components": [ { "type": "Mover", "speed": [1, 0, 0], "space": 0 } ] })");
  Object* still = Place("still", R"({ "name": "Still",
      "components": [ { "type": "Mover", "speed": [0, 0, 0] } ] })");
  // One second at 1 unit/s. Without a space entry the prop moves along its own turned axis and
  // ends at (0, 0, -1); with space 0 it ignores its rotation and ends at (1, 0, 0).
  Frames(60);
  EXPECT_NEAR(glm::distance(self->GetTransform().Position(), Vec3(0, 0, -1)), 0, 1e-3);
  EXPECT_NEAR(glm::distance(world->GetTransform().Position(), Vec3(1, 0, 0)), 0, 1e-3);
  EXPECT_EQ(still->GetTransform().Position(), Vec3(0, 0, 0));
}

TEST_F(PropsTest, RotatorTurnsOnScaledTimeAndTogglesWithoutLosingItsPose) {
  Object* o = Place("spinner", R"({ "name": "Spinner",
      "components": [ { "type": "Rotator", "speed": [0, 90, 0] } ] })");
  auto* rotator = o->GetComponent<props::Rotator>();
  auto yaw = [&] { return o->GetTransform().EulerAngles().y; };
  // At half speed, one second of frames turns 90 * 0.5 = 45 degrees.
  engine::Time::SetScale(0.5f);
  Frames(60);
  EXPECT_NEAR(yaw(), 45, 0.1);
  engine::Time::SetScale(0);
  Frames(60);
  EXPECT_NEAR(yaw(), 45, 0.1);
  // The time scale is global, so it goes back to 1 before the toggle is tried; otherwise a
  // standstill would prove nothing about Toggle.
  engine::Time::SetScale(1);
  rotator->Toggle(false);
  Frames(30);
  EXPECT_NEAR(yaw(), 45, 0.1);
  rotator->Toggle(true);
  Frames(30);
  // Half a second at 90 degrees/s adds 45 to the 45 kept while it was off.
  EXPECT_NEAR(yaw(), 90, 0.1);
}

TEST_F(PropsTest, GlowRotationStepsPerFrameAndRotateTurnsPerSecond) {
  Object* glow = Place("glow", R"({ "name": "Glow",
      "components": [ { "type": "GlowRotation", "speed": 2 } ] })");
  Object* turner = Place("turner", R"({ "name": "Turner", "transform": { "rotation": [0, 10, 0] },
      "components": [ { "type": "Rotate" } ] })");
  Frames(30);  // Half a second at 60 fps.
  EXPECT_NEAR(glow->GetTransform().EulerAngles().z, 60, 0.1);
  EXPECT_NEAR(turner->GetTransform().EulerAngles().y, 60, 0.2);
  // Half as many frames for the same time tells the two apart. The glow adds 2 degrees a frame, 30
  // * 2 = 60 and then 15 * 2 more for 90. The turner adds 50 degrees per half second whatever the
  // frame rate, going from 10 to 60 to 110.
  for (int i = 0; i < 15; ++i) runtime.Frame(1.0f / 30);  // Half a second at 30 fps.
  EXPECT_NEAR(glow->GetTransform().EulerAngles().z, 90, 0.1);
  EXPECT_NEAR(turner->GetTransform().EulerAngles().y, 110, 0.2);
}

TEST_F(PropsTest, SinAnimationSwingsActiveChannelsAroundTheStartPose) {
  // Inactive channels (no frequency, no amplitude) leave the scale alone.
  Object* o = Place("bob", R"({ "name": "Bob",
      "transform": { "position": [1, 2, 3], "scale": [2, 2, 2] },
      "components": [ { "type": "SinAnimation", "PositionY": [0.5, 2, 0],
                        "ScaleX": [1, 0, 0], "ScaleY": [0, 3, 0] } ] })");
  // Both start outside the range of the swing, so the first sample replaces them.
  float low = 10, high = -10;
  for (int i = 0; i < 200; ++i) {  // Past one period of pi seconds.
    runtime.Frame();
    const Vec3 p = o->GetTransform().LocalPosition();
    ASSERT_NEAR(p.y, 2 + 0.5f * std::sin(2 * engine::Time::Seconds()), 1e-4);
    ASSERT_EQ(p.x, 1);
    low = std::min(low, p.y);
    high = std::max(high, p.y);
  }
  // The start height of 2 plus and minus the amplitude of 0.5. The loop covers about 3.33 s, more
  // than the period of 3.14 s, so both extremes are passed.
  EXPECT_NEAR(low, 1.5f, 1e-3);
  EXPECT_NEAR(high, 2.5f, 1e-3);
  EXPECT_EQ(o->GetTransform().LocalScale(), Vec3(2, 2, 2));
}

// A bobbing platform waits for the round: physics stands still on the tap-to-start screen, so
// a platform that rose meanwhile would be inside the dummy on it at the first step.
TEST_F(PropsTest, SinAnimationOnABodyHoldsUntilTheRoundStartsThenStartsFromItsPose) {
  Object* o = Place("platform", R"({ "name": "Platform", "transform": { "position": [0, 1, 0] },
      "components": [ { "type": "Rigidbody", "isKinematic": true },
                      { "type": "SinAnimation", "PositionY": [0.5, 2, 0] } ] })");
  Frames(90);
  EXPECT_EQ(o->GetTransform().LocalPosition().y, 1) << "moved before the round";
  gameui::TTSButton::OnGameplayStart.Invoke();
  // The sine counts from this moment, so the platform leaves its pose without a jump. Run on the
  // full clock it would be near sin(3) after 1.5 s and start about 0.07 off.
  const float start = engine::Time::Seconds();
  for (int i = 0; i < 30; ++i) {
    runtime.Frame();
    ASSERT_NEAR(o->GetTransform().LocalPosition().y,
                1 + 0.5f * std::sin(2 * (engine::Time::Seconds() - start)), 1e-4);
  }
}

TEST_F(PropsTest, FixedTransformPinsItsPoseAfterEverythingElseMoved) {
  Object* o = Place("pinned", R"({ "name": "Pinned", "components": [
      { "type": "Mover", "speed": [0, 5, 0] },
      { "type": "Rotator", "speed": [0, 0, 90] },
      { "type": "FixedTransform", "fixGlobalPosition": true, "globalPosition": [1, 1, 1],
        "fixLocalRotation": true, "localRotation": [0, 30, 0],
        "fixScale": true, "scale": [3, 3, 3] } ] })");
  // Unpinned, 10 frames would lift it by about 0.83 and roll it by 15 degrees, so the exact pose
  // shows that the pin has the last word in a frame.
  Frames(10);
  engine::Transform& t = o->GetTransform();
  EXPECT_EQ(t.Position(), Vec3(1, 1, 1));
  EXPECT_NEAR(t.EulerAngles().y, 30, 1e-3);
  EXPECT_NEAR(t.EulerAngles().z, 0, 1e-3);
  EXPECT_EQ(t.LocalScale(), Vec3(3, 3, 3));
}

TEST_F(PropsTest, TimelinePropHoldsItsFirstFrameUntilPlayStarts) {
  // Written before the object is placed, since its player names this file.
  Write("intro.timeline.json", R"({ "kind": "timeline", "duration": 10, "tracks": [] })");
  Object* o = Place("intro", R"({ "id": "intro", "name": "Intro", "components": [
      { "type": "TimelinePlayer", "timeline": "intro.timeline.json" },
      { "type": "PlayableDirectorController", "_playableDirector": "@intro/TimelinePlayer" } ] })");
  auto* player = o->GetComponent<engine::TimelinePlayer>();
  Frames(30);
  EXPECT_EQ(player->State(), engine::TimelinePlayState::Paused);
  EXPECT_FLOAT_EQ(player->Time(), 0);
  gameui::TTSButton::OnGameplayStart.Invoke();
  Frames(60);
  EXPECT_EQ(player->State(), engine::TimelinePlayState::Playing);
  // 60 frames make one second, and the tolerance allows about one frame of delay at the start.
  EXPECT_NEAR(player->Time(), 1, 0.02);
  // Gone with its object, it no longer answers the start of play.
  engine::Destroy(o);
  Frames(1);
  // The event is static and outlives the object. There is nothing to compare: the test passes if
  // the call reaches no destroyed prop.
  gameui::TTSButton::OnGameplayStart.Invoke();
}

}  // namespace
}  // namespace propstest
