/*
 * Checks when round ticks are issued and how a round comes to be won or lost. The first test feeds
 * frame lengths to the tick issuer and reads the time each tick carries; the others run the two
 * trackers on bare entities, with ticks made by hand. The outcome follows from the targets and
 * blocks that remain, the destroy tags on them, the balls in flight and the ball count in
 * SessionData, and it shows as a new state entity.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bridge/time/DestroyTag.h"
#include "bridge/time/TimeService.h"
#include "ecs/Ecs.h"
#include "game/collisions/FixedTrackIssuer.h"
#include "game/collisions/RoundCompletionTracker.h"
#include "game/collisions/RoundFailedTracker.h"
#include "game/round/RoundAssembly.h"
#include "game/world/BallComponents.h"
#include "game/world/GameStateComponents.h"
#include "game/world/LevelObjectComponents.h"
#include "game/world/SessionData.h"
#include "game/world/StateCleanupSystem.h"
#include "game/world/StateFactory.h"

namespace {

using namespace game;

TEST(FixedTrackIssuerTest, TicksCarryTheTimeSinceTheLastOneAndTheFirstComesHalfAStepIn) {
  struct Case {
    float delta;
    std::vector<float> ticks;  // FixedTrackDelta of each frame's tick, 0 for no tick.
  };
  // The count starts at 0.01, half of the 0.02 step. At 0.008 a frame it reads 0.018, then 0.026,
  // which ticks; from zero it then goes 0.008, 0.016, 0.024. The excess of 0.006 is dropped:
  // carried over, it would bring the second tick one frame earlier, at 0.022.
  const Case cases[] = {
      {0.02f, {0.03f, 0.02f, 0.02f, 0.02f}},
      {0.01f, {0.02f, 0, 0.02f, 0, 0.02f}},
      {0.008f, {0, 0.026f, 0, 0, 0.024f}},
      {0.05f, {0.06f, 0.05f, 0.05f}},  // Never more than one tick a frame.
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.delta);
    ecs::World world;
    ecs::Systems systems{world};
    bridge::TimeService time;
    systems.Add<FixedTrackIssuer>(0.02f).Inject(time);
    systems.Init();
    for (size_t frame = 0; frame < c.ticks.size(); ++frame) {
      SCOPED_TRACE(frame);
      time.DeltaTime = c.delta;
      systems.Run();
      const int ticks = world.Filter<ecs::Inc<FixedTrack>>().Count();
      EXPECT_EQ(ticks, c.ticks[frame] > 0 ? 1 : 0);
      if (ticks) {
        EXPECT_NEAR(time.FixedTrackDelta, c.ticks[frame], 1e-6);
      }
      // No removal is added to these systems, so a tick left in the world would be counted again
      // next frame.
      world.DelAll<FixedTrack>();
    }
    systems.Destroy();
  }
}

// The two trackers and the state cleanup on a world of plain entities, entered into game play;
// ticks are made by hand.
struct Trackers {
  Trackers() {
    RoundAssembly::Only<RoundCompletionTracker, RoundFailedTracker, StateCleanupSystem>().AddTo(
        systems, {});
    RoundAssembly::AddRemovals(systems);
    systems.Inject(session);
    systems.Init();
    StateFactory::CreateState<GamePlayState>(world);
    Frame();  // Both trackers stay quiet in the frame a state is entered.
    // Each test thus starts with the play state as the only state and no outcome yet.
    EXPECT_EQ(world.Filter<ecs::Inc<GameState>>().Count(), 1);
  }
  // Runs before the members go, so the systems are shut down while the world, declared ahead of
  // them, still exists.
  ~Trackers() { systems.Destroy(); }

  // With `tick` false the systems run as in a frame that falls between two ticks.
  void Frame(bool tick = true) {
    if (tick) world.Add<FixedTrack>(world.NewEntity());
    systems.Run();
  }
  template <class T>
  int Count() {
    return world.Filter<ecs::Inc<T>>().Count();
  }
  template <class... Components>
  ecs::Entity Add() {
    ecs::Entity e = world.NewEntity();
    (world.Add<Components>(e), ...);
    return e;
  }
  // Only the presence of the tag matters: no countdown is among the systems chosen here, so the
  // entity stays until a test deletes it.
  void Dying(ecs::Entity e) { world.Add<bridge::DestroyTag>(e).DestroyTime = 1; }

  ecs::World world;
  ecs::Systems systems{world};
  SessionData session;
};

TEST(RoundOutcomeTest, TheRoundIsWonWhenNoTargetIsLeftAndTheWinComesFirst) {
  Trackers t;
  t.session.RemainingBullets = 0;
  // The last target on its way out holds both trackers back...
  ecs::Entity dummy = t.Add<TargetDummy>();
  t.Dying(dummy);
  t.Frame();
  EXPECT_EQ(t.Count<RoundCompletedState>() + t.Count<RoundFailedState>(), 0);
  // ...and once it is gone the win is seen first, though the balls are out too.
  t.world.DelEntity(dummy);
  t.Frame();
  EXPECT_EQ(t.Count<RoundCompletedState>(), 1);
  EXPECT_EQ(t.Count<RoundFailedState>(), 0);
  // The outcome replaces the play state; the two do not stand side by side.
  EXPECT_EQ(t.Count<GamePlayState>(), 0);
}

TEST(RoundOutcomeTest, ABonusLevelIsWonAtATenthOfItsBlocksWhateverTargetsStand) {
  Trackers t;
  t.session.RemainingBullets = 3;
  t.Add<TargetDummy>();
  // The limit comes from TotalBlocks and not from the blocks present: a tenth of 40 is 4, so 5
  // blocks are still too many.
  t.world.Add<BonusLevelTag>(t.world.NewEntity()).TotalBlocks = 40;
  std::vector<ecs::Entity> blocks;
  blocks.reserve(5);
  for (int i = 0; i < 5; ++i) blocks.push_back(t.Add<Block>());
  t.Frame();
  EXPECT_EQ(t.Count<RoundCompletedState>(), 0);
  t.world.DelEntity(blocks.back());  // 4 of 40 left.
  t.Frame();
  EXPECT_EQ(t.Count<RoundCompletedState>(), 1);
}

TEST(RoundOutcomeTest, TheRoundFailsOnATickWithNoBallLeftAndNothingOnItsWayOut) {
  // The defaults describe a frame that fails the round: no balls, a tick, nothing in flight or
  // dying. A row names only what differs.
  struct Case {
    const char* name;
    bool fails;
    int balls = 0;
    bool tick = true;
    bool bullet = false;
    bool dyingDummy = false;
    bool bonus = false;
    bool dyingBlock = false;
  };
  const Case cases[] = {
      {"out of balls, targets standing", true},
      {"no tick", false, 0, false},
      {"a ball left to load", false, 1},
      {"fewer than none left", true, -1},
      {"a ball still in play", false, 0, true, true},
      {"a target on its way out", false, 0, true, false, true},
      {"a block on its way out, bonus level", false, 0, true, false, false, true, true},
      {"a block on its way out, regular level", true, 0, true, false, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Trackers t;
    t.session.RemainingBullets = c.balls;
    // A standing target keeps regular levels from being won, which would hide the failure.
    t.Add<TargetDummy>();
    if (c.bullet) t.Add<Bullet>();
    if (c.dyingDummy) t.Dying(t.Add<TargetDummy>());
    // A tenth of 5 is 0.5, so the single block below is enough to keep the bonus level from being
    // won.
    if (c.bonus) t.world.Add<BonusLevelTag>(t.world.NewEntity()).TotalBlocks = 5;
    ecs::Entity block = t.Add<Block>();
    // On a bonus level a dying block may still bring the win, so failure waits for it; on a
    // regular level blocks do not count.
    if (c.dyingBlock) t.Dying(block);
    t.Frame(c.tick);
    EXPECT_EQ(t.Count<RoundFailedState>(), c.fails ? 1 : 0);
    EXPECT_EQ(t.Count<RoundCompletedState>(), 0);
  }
}

}  // namespace
