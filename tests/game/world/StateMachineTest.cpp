/*
 * Runs the state systems and the physics runner without the rest of a round, and checks how game
 * states replace one another and when physics may step. Build wires one group for the frame and a
 * second one for the removals, and Frame runs them in that order. Tests create states through
 * StateFactory between frames and count what is left after cleanup.
 */
#include <gtest/gtest.h>

#include "bridge/time/TimeService.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/round/RoundAssembly.h"
#include "game/world/GameInit.h"
#include "game/world/PhysicsRunner.h"
#include "game/world/StateCleanupSystem.h"
#include "game/world/StateFactory.h"
#include "support/GameRuntime.h"
#include "ui/core/ScreenComponents.h"

namespace {

using namespace game;

struct StateWorld : ::testing::Test {
  testsupport::GameRuntime runtime;
  ecs::World world;
  ecs::Systems systems{world};
  ecs::Systems endFrame{world, "EndFrame"};
  bridge::TimeService time;

  // The clock is injected before Init, so it is in place when the systems start.
  void Build() {
    RoundAssembly::Only<GameInit, PhysicsRunner, StateCleanupSystem>().AddTo(systems, {});
    RoundAssembly::AddRemovals(endFrame);
    systems.Inject(time);
    systems.Init();
    endFrame.Init();
  }
  // The body of a destructor runs before the members are destroyed, so the world still exists
  // while both groups shut down.
  ~StateWorld() override {
    systems.Destroy();
    endFrame.Destroy();
  }
  void Frame() {
    systems.Run();
    endFrame.Run();
  }
  template <class T>
  int Count() {
    return world.Filter<ecs::Inc<T>>().Count();
  }
};

TEST_F(StateWorld, StartsInTheNextLevelStateAndAsksForTheStatusOverlay) {
  Build();
  EXPECT_EQ(Count<NextLevelState>(), 1);
  EXPECT_EQ(Count<GameState>(), 1);
  ASSERT_EQ(Count<UICoreECS::ShowScreenTag>(), 1);
  auto tag = world.Get<UICoreECS::ShowScreenTag>(
      world.Filter<ecs::Inc<UICoreECS::ShowScreenTag>>().First());
  EXPECT_EQ(tag.Layer, 0);
  EXPECT_EQ(tag.ID, 0);
}

TEST_F(StateWorld, TwoStatesOfOneFrameSurviveItsCleanupAndGoWithTheNextChange) {
  Build();
  Frame();
  StateFactory::CreateState<GamePlayState>(world);
  StateFactory::CreateState<RoundFailedState>(world);
  Frame();
  // Cleanup must tell old states from those made since the last frame; keeping just the newest
  // would leave 1 here.
  EXPECT_EQ(Count<GameState>(), 2);  // The next-level state is gone, both new ones stay.
  EXPECT_EQ(Count<NextLevelState>(), 0);
  StateFactory::CreateState<NextLevelState>(world);
  Frame();
  EXPECT_EQ(Count<GameState>(), 1);
  EXPECT_EQ(Count<NextLevelState>(), 1);
}

TEST_F(StateWorld, PhysicsStepsOnlyOnTicksOutsideTheNextLevelStateAndCapsLongTicks) {
  Build();
  engine::Object* ball = engine::Object::Create("ball");
  ball->AddComponent<engine::SphereCollider>();
  auto& body = ball->AddComponent<engine::Rigidbody>();
  EXPECT_FALSE(engine::Physics::AutoSimulation());
  time.FixedTrackDelta = 0.02f;
  // A tick is raised although the state forbids stepping, so the zero velocity below is down to
  // the state and not to a missing tick.
  world.Add<FixedTrack>(world.NewEntity());
  Frame();
  EXPECT_EQ(body.Velocity().y, 0);  // Next-level state: frozen.
  StateFactory::CreateState<GamePlayState>(world);
  Frame();
  world.Add<FixedTrack>(world.NewEntity());
  time.FixedTrackDelta = 5.0f;  // A stall: one ordinary step instead.
  Frame();
  // The speed matches exactly one step of gravity. A full 5 s step would give about -49, and a
  // step in an earlier frame would have added to it.
  EXPECT_NEAR(body.Velocity().y, -9.81f * engine::Time::FixedDelta(), 1e-3);
  EXPECT_FLOAT_EQ(time.FixedTrackDelta, engine::Time::FixedDelta());
}

}  // namespace
