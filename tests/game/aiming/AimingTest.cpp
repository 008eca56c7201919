#include <gtest/gtest.h>

#include "game/shooting/RoundWorld.h"

namespace roundtest {
namespace {

constexpr float kEps = 1e-3f;

void ExpectNear(Vec3 actual, Vec3 expected, float eps = kEps) {
  EXPECT_NEAR(actual.x, expected.x, eps);
  EXPECT_NEAR(actual.y, expected.y, eps);
  EXPECT_NEAR(actual.z, expected.z, eps);
}

class AimingTest : public RoundWorld {
 protected:
  game::TrajectoryLine& Line() { return world.Get<game::TrajectoryLine>(First<game::Slingshot>()); }
  bool LineShown() { return Line().Line->GetObject().ActiveSelf(); }
  // Where the preview says a ball launched now is after t seconds.
  Vec3 Flight(float t) {
    const Vec3 start = SlingView().BulletSpawnPoint->Position();
    const Vec3 launch = SlingView().GetTransform().Forward() * shooting->BulletSpeed;
    return start + launch * t + 0.5f * engine::Physics::Gravity() * t * t;
  }
};

TEST_F(AimingTest, HorizontalMovementTurnsAboutTheWorldUpAndVerticalFasterAboutTheRightAxis) {
  struct Case {
    float dx, dy;  // Pixels of the 540 x 960 screen.
    Vec3 euler;    // Expected angles, degrees.
  };
  const float speed = aiming->RotationSpeed;
  const Case cases[] = {
      {54, 0, {0, -0.1f * speed, 0}},          // A tenth of the width to the right turns left.
      {0, -96, {-0.1f * speed * 1.3f, 0, 0}},  // A tenth of the height down lifts the aim.
  };
  BeginPlay();
  for (const Case& c : cases) {
    SlingView().GetTransform().SetRotation(engine::math::Identity);
    Press();
    Frame();
    MoveBy(c.dx, c.dy);
    Frame();
    const engine::Quat expected = engine::math::Euler(c.euler);
    ExpectNear(SlingView().GetTransform().Forward(), expected * engine::math::Forward);
    ExpectNear(SlingView().GetTransform().Up(), expected * engine::math::Up);
    Release();
    Frame();
  }
}

TEST_F(AimingTest, ALockedSlingshotAndTheNextLevelStateIgnoreThePointer) {
  BeginPlay();
  Sling().ControllLocked = true;
  Press();
  Frame();
  MoveBy(100, -100);
  Frame();
  ExpectNear(SlingView().GetTransform().Forward(), engine::math::Forward);
  Sling().ControllLocked = false;
  game::StateFactory::CreateState<game::NextLevelState>(world);
  Frame();
  MoveBy(100, -100);
  Frame();
  ExpectNear(SlingView().GetTransform().Forward(), engine::math::Forward);
}

TEST_F(AimingTest, TheFifteenPointsFollowTheLaunchSpeedAndGravityWhenNothingIsHit) {
  BeginPlay();
  SlingView().GetTransform().SetRotation(engine::math::Euler(-20, 10, 0));
  PressAndDrag();
  ASSERT_TRUE(LineShown());
  const engine::LineRenderer& line = *Line().Line;
  ASSERT_EQ(line.PositionCount(), game::TrajectoryLineSystem::PointCount);
  for (int j = 0; j < line.PositionCount(); ++j) ExpectNear(line.GetPosition(j), Flight(0.1f * j));
  ASSERT_NE(Line().AimingEndPoint.Get(), nullptr);
  EXPECT_FALSE(Line().AimingEndPoint->ActiveSelf());
  EXPECT_EQ(Line().AimingEndPoint->Parent(), &line.GetObject());
}

TEST_F(AimingTest, AHitEndsTheLineAtTheHitPointAndShowsTheMarkerThere) {
  BeginPlay();
  // A wall whose face is at z = 5. Points lie 2 m apart along z and each probes the next 2 m,
  // so the probe from point 2 (z = 4) is the first to reach it.
  Box({0, 0, 6}, {20, 20, 2});
  PressAndDrag();
  const engine::LineRenderer& line = *Line().Line;
  ASSERT_EQ(line.PositionCount(), 3);
  ExpectNear(line.GetPosition(0), Flight(0));
  ExpectNear(line.GetPosition(1), Flight(0.1f));
  const Vec3 last = line.GetPosition(2);
  EXPECT_NEAR(last.z, 5, kEps);
  ASSERT_TRUE(Line().AimingEndPoint->ActiveSelf());
  ExpectNear(Line().AimingEndPoint->GetTransform().Position(), last);
  // Aimed clear of it, the whole path shows again and the marker goes.
  SlingView().GetTransform().SetRotation(engine::math::Euler(0, 180, 0));
  Frame();
  EXPECT_EQ(line.PositionCount(), game::TrajectoryLineSystem::PointCount);
  EXPECT_FALSE(Line().AimingEndPoint->ActiveSelf());
}

TEST_F(AimingTest, TheLineShowsFromADragStartUntilReleaseOrTheEndOfGamePlay) {
  BeginPlay();
  Frame();
  ASSERT_EQ(Count<game::TrajectoryLine>(), 1);
  EXPECT_FALSE(LineShown());  // Made with nothing pressed.
  Press();
  Frame();
  Frame();
  EXPECT_FALSE(LineShown());  // A press alone does not show it, but it is computed.
  EXPECT_EQ(Line().Line->PositionCount(), game::TrajectoryLineSystem::PointCount);
  MoveBy(0, -20);
  Frame();
  EXPECT_TRUE(LineShown());
  Release();
  Frame();
  EXPECT_FALSE(LineShown());  // In the release frame.
  PressAndDrag();
  EXPECT_TRUE(LineShown());
  game::StateFactory::CreateState<game::RoundFailedState>(world);
  Frame();
  EXPECT_TRUE(LineShown());  // Game play still held this frame until the state cleanup.
  Frame();
  EXPECT_FALSE(LineShown());
}

}  // namespace
}  // namespace roundtest
