/*
 * Checks delayed removal in two forms: a tag on an entity that a system counts down, and a
 * component that destroys its own scene object. The entity tests advance the runtime clock and
 * then run the systems, so a countdown follows scaled engine time rather than the number of runs.
 */
#include <gtest/gtest.h>

#include "bridge/time/DestroyInTime.h"
#include "bridge/time/DestroyTag.h"
#include "bridge/time/TimedDestructorSystem.h"
#include "bridge/time/UTimeSystem.h"
#include "engine/core/Time.h"
#include "support/GameRuntime.h"

namespace {

using namespace bridge;

// A second component, used to show that re-adding the tag leaves the rest of the entity alone.
struct Marker {
  int Value = 0;
};

// The time system and the destructor on a tiny world, stepped with the runtime's clock.
struct TimedWorld : ::testing::Test {
  testsupport::GameRuntime runtime;
  // Declared before the systems, which refer to it, so that it is destroyed after them.
  ecs::World world;
  ecs::Systems systems{world};
  TimeService time;

  TimedWorld() {
    systems.Add<UTimeSystem>().Add<TimedDestructorSystem>().Inject(time);
    systems.Init();
  }
  ~TimedWorld() override { systems.Destroy(); }

  ecs::Entity Dying(float seconds) {
    ecs::Entity e = world.NewEntity();
    world.Add<Marker>(e);
    world.Add<DestroyTag>(e).DestroyTime = seconds;
    return e;
  }
  void Frame(float dt) {
    // The clock must move first, otherwise the systems would work with the delta of the previous
    // frame.
    runtime.Frame(dt);
    systems.Run();
  }
};

TEST_F(TimedWorld, ZeroCountdownDiesInTheSameRunEvenWithZeroDelta) {
  ecs::Entity e = Dying(0);
  Frame(0);
  EXPECT_FALSE(world.IsAlive(e));
}

TEST_F(TimedWorld, CountdownStandsStillAtTimeScaleZero) {
  ecs::Entity e = Dying(1.5f);
  engine::Time::SetScale(0);
  // At normal scale these frames would add up to 20 s, far beyond the 1.5 s countdown.
  for (int i = 0; i < 200; ++i) Frame(0.1f);
  EXPECT_TRUE(world.IsAlive(e));
  engine::Time::SetScale(1);
  for (int i = 0; i < 14; ++i) Frame(0.1f);
  EXPECT_TRUE(world.IsAlive(e));
  // 14 frames make 1.4 s, and 0.11 more gives 1.51, clear of float rounding around 1.5.
  Frame(0.11f);
  EXPECT_FALSE(world.IsAlive(e));
}

TEST_F(TimedWorld, ReAddingRestartsTheCountdown) {
  ecs::Entity e = Dying(0.3f);
  Frame(0.1f);
  EXPECT_NEAR(world.Get<DestroyTag>(e).DestroyTime, 0.2f, 1e-5);
  world.Add<DestroyTag>(e).DestroyTime = 1.5f;
  // These 1.4 s are longer than the 0.2 s that were left, so survival shows the new value has
  // replaced the old one.
  for (int i = 0; i < 14; ++i) Frame(0.1f);
  EXPECT_TRUE(world.IsAlive(e));
  EXPECT_TRUE(world.Has<Marker>(e));
  Frame(0.11f);
  EXPECT_FALSE(world.IsAlive(e));
}

TEST(DestroyInTimeTest, DefaultLifetimeRemovesTheObjectAfterOneSecond) {
  testsupport::GameRuntime runtime;
  engine::Object* o = engine::Object::Create("fx");
  engine::Object::Create("child")->SetParent(o);
  o->AddComponent<DestroyInTime>();
  engine::Ref<engine::Object> ref(o);
  // Nine frames reach 0.9 s and the tenth completes the second.
  for (int i = 0; i < 9; ++i) runtime.Frame(0.1f);
  EXPECT_TRUE(ref);
  runtime.Frame(0.1f);
  EXPECT_FALSE(ref);
}

}  // namespace
