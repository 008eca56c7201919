/*
 * Tests that extra-ball actions bring a failed round back into play. The fixture builds a world
 * with just the dispatcher and the grant system, then sets up a loss: no balls left, a
 * failed-round state, the end background showing and the slingshot locked. The test puts actions
 * into the storage that the fixture shares with the round's parts, runs the systems once, and
 * reads the outcome from the session, the label and the world's components.
 */
#include <gtest/gtest.h>

#include <memory>

#include "ads/AdActionStorage.h"
#include "ads/AdActions.h"
#include "ads/AdActionsDispatcher.h"
#include "ecs/Ecs.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/ui/CanvasGroup.h"
#include "game/levels/LevelComponents.h"
#include "game/round/GetBallsProcessing.h"
#include "game/round/RoundAssembly.h"
#include "game/world/StateFactory.h"
#include "services/analytics/LogAnalyticsProvider.h"
#include "ui/core/ScreenComponents.h"

namespace {

using namespace game;

// Stands in for the HUD's ball counter.
struct BallsLabel final : engine::Trackable, IRemainingBallsPanel {
  // Starts at -1 so that a label nobody wrote to can't pass for one showing a real count.
  int Shown = -1;
  void SetAmount(int balls) override { Shown = balls; }
};

// The dispatcher and the extra-balls grant of the round over a failed round.
struct GetBallsTest : ::testing::Test {
  engine::Runtime runtime;
  engine::LogCapture log;
  ecs::World world;
  ecs::Systems systems{world};
  std::shared_ptr<ads::AdActionStorage> storage = std::make_shared<ads::AdActionStorage>(4);
  SessionData session;
  BallsLabel label;
  gameui::RoundEndBackground* background = nullptr;

  GetBallsTest() {
    engine::Object* back = engine::Object::Create("Back");
    back->AddComponent<engine::CanvasGroup>();
    background = &back->AddComponent<gameui::RoundEndBackground>();
    background->Show();
    RoundParts parts;
    parts.AdActions = storage;
    RoundAssembly::Only<ads::AdActionsDispatcher, GetBallsProcessing>().AddTo(systems, parts);
    systems.Inject(session)
        .Inject(*background)
        .Inject<services::IAnalyticsProvider>(std::make_shared<services::LogAnalyticsProvider>());
    systems.Init();
    // Starting from zero keeps the result exact: if two grants of three added up, the count would
    // be 6.
    session.RemainingBullets = 0;
    session.FailedLevelsInRow = 1;
    StateFactory::CreateState<RoundFailedState>(world);
    world.Add<RemainingBallsView>(world.NewEntity()).View = &label;
    world.Add<Slingshot>(world.NewEntity()).ControllLocked = true;
  }
  // The destructor body runs before members are destroyed, so the systems are torn down while the
  // world, session and label still exist.
  ~GetBallsTest() override { systems.Destroy(); }
  template <class... T>
  int Count() {
    return world.Filter<ecs::Inc<T...>>().Count();
  }
};

TEST_F(GetBallsTest, TwoGrantsInAFrameResumePlayOnceWithThreeBalls) {
  storage->RegisterAction(std::make_shared<ads::GetBalls>());
  storage->RegisterAction(std::make_shared<ads::GetBalls>());
  systems.Run();
  EXPECT_EQ(session.RemainingBullets, 3);
  EXPECT_EQ(label.Shown, 3);
  EXPECT_EQ(Count<RoundFailedState>(), 0);
  // The extra parentheses keep the comma between the template arguments from splitting the macro's
  // arguments.
  EXPECT_EQ((Count<GamePlayState, GameState>()), 1);
  EXPECT_EQ(Count<StateEnter>(), 0) << "play resumes without the entry actions";
  EXPECT_EQ((Count<GetBallsGranted, LevelEntityTag>()), 1);
  EXPECT_EQ(session.FailedLevelsInRow, 0);
  EXPECT_FALSE(background->Shown);
  EXPECT_FALSE(world.Get<Slingshot>(world.Filter<ecs::Inc<Slingshot>>().First()).ControllLocked);
  ASSERT_EQ(Count<UICoreECS::ShowScreenTag>(), 1);
  const auto& screen = world.Get<UICoreECS::ShowScreenTag>(
      world.Filter<ecs::Inc<UICoreECS::ShowScreenTag>>().First());
  EXPECT_EQ(screen.Layer, 1);
  EXPECT_EQ(screen.ID, 1);
  EXPECT_EQ(Count<GetBallsSignal>(), 0);
  EXPECT_EQ(log.Count("Analytics: VideoAdsWatch adType=rewarded adPlacement=get_health "
                      "result=watched"),
            1);
  // No new action is registered, so a second run must not hand out the first frame's balls again.
  systems.Run();
  EXPECT_EQ(session.RemainingBullets, 3);
}

}  // namespace
