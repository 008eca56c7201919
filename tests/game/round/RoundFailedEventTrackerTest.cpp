/*
 * Tests what is reported and changed when a lost level gives way to the next one. The tracker runs
 * alone over hand-made states: a failed state is created and run, then a next-level state, and the
 * single analytics line and the progression are compared with the expected values. A second test
 * takes the same step after a win and expects silence.
 */
#include <gtest/gtest.h>

#include <memory>

#include "ecs/Ecs.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/levels/LevelProgressionInfo.h"
#include "game/round/RoundAssembly.h"
#include "game/round/RoundFailedEventTracker.h"
#include "game/world/StateFactory.h"
#include "services/analytics/LogAnalyticsProvider.h"
#include "ui/hud/ProgressBar.h"

namespace {

using namespace game;

// The tracker alone over a round whose progress bar stands at 45.67 %.
struct RoundFailedEventTrackerTest : ::testing::Test {
  engine::Runtime runtime;
  engine::LogCapture log;
  ecs::World world;
  ecs::Systems systems{world};
  LevelProgressionInfo progression;
  gameui::ProgressBar* bar = nullptr;

  RoundFailedEventTrackerTest() {
    RoundAssembly::Only<RoundFailedEventTracker>().AddTo(systems, RoundParts{});
    systems.Inject(progression)
        .Inject<services::IAnalyticsProvider>(std::make_shared<services::LogAnalyticsProvider>());
    systems.Init();
    progression.CurrentLevel = 7;
    progression.LastSpawnedLevel = "[levels/level_08.json]";
    // Starts as true so the loss test can see it cleared and the win test can see it left alone.
    progression.IsWin = true;
    engine::Object* object = engine::Object::Create("ProgressBar");
    bar = &object->AddComponent<gameui::ProgressBar>();
    bar->Fill = &object->AddComponent<engine::Image>();
    // 0.4567 is expected to be reported as progress 45: the fraction is dropped, while rounding
    // would give 46.
    bar->Fill->FillAmount = 0.4567f;
    world.Add<ProgressBarView>(world.NewEntity()).View = bar;
  }
  ~RoundFailedEventTrackerTest() override { systems.Destroy(); }
};

TEST_F(RoundFailedEventTrackerTest, ALossIsReportedAsTheNextLevelIsEnteredAndABonusIsLeftBehind) {
  struct Case {
    bool Bonus;
    const char* Line;
    // A regular level stays at 7 to be played again, while a lost bonus level moves on from 7 to
    // 8.
    int LevelAfter;
  };
  const std::vector<Case> cases = {
      {false,
       "Analytics: LevelFinish level=7 name=[levels/level_08.json] diff=regular win=false "
       "progress=45",
       7},
      {true,
       "Analytics: LevelFinish level=7 name=[levels/level_08.json] diff=bonus win=false "
       "progress=45",
       8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Bonus);
    progression.CurrentLevel = 7;
    ecs::Entity bonus = world.NewEntity();
    if (c.Bonus)
      world.Add<BonusLevelTag>(bonus);
    else
      world.Add<DeathProgressCountedTag>(bonus);
    StateFactory::CreateState<RoundFailedState>(world);
    systems.Run();
    // Nothing else in this world removes the entry marks, so they are taken off by hand; otherwise
    // the failed state would still look newly entered in the next run.
    for (ecs::Entity e : world.Filter<ecs::Inc<StateEnter>>()) world.Del<StateEnter>(e);
    // Drops whatever the failed state logged, so the count below covers the step into the next
    // level alone.
    log.Clear();
    StateFactory::CreateState<NextLevelState>(world);
    systems.Run();
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].Text, c.Line);
    EXPECT_FALSE(progression.IsWin);
    EXPECT_EQ(progression.CurrentLevel, c.LevelAfter);
    // The tag and the states go before the next case, or a regular level's tag would still be
    // present when the bonus case runs.
    world.DelEntity(bonus);
    for (ecs::Entity e : world.Filter<ecs::Inc<GameState>>()) world.DelEntity(e);
  }
}

TEST_F(RoundFailedEventTrackerTest, ANextLevelAfterAWinReportsNothing) {
  StateFactory::CreateState<RoundCompletedState>(world);
  StateFactory::CreateState<NextLevelState>(world);
  systems.Run();
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_TRUE(progression.IsWin);
}

}  // namespace
