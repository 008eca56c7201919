/*
 * Runs the shipped screens on the fixture's world, from request to result. A test asks for a
 * screen, runs a frame so that the UI core group serves it, then inspects the screen's entity and
 * objects or taps a button and counts the state components that follow. Taps land at the real
 * position of an object, so layout, prefab wiring and state change are checked together.
 */
#include <gtest/gtest.h>

#include <string>

#include "economy/roundend/RoundEndSequenceRunner.h"
#include "economy/roundend/RoundEndSequencesGroup.h"
#include "game/world/GameStateComponents.h"
#include "game/world/HudComponents.h"
#include "ui/hud/HudFixture.h"
#include "ui/hud/RemainingBallsPanel.h"

namespace hudtest {
namespace {

using UICoreECS::BackwardScreens;
using UICoreECS::Layers;
using UICoreECS::MainScreens;
using UICoreECS::RoundCompletedScreens;

// Where a rectangle leaves the 540 x 960 window, or empty.
std::string Outside(const engine::Rect& r) {
  // Half a unit is allowed on each side: a left edge at -0.5 passes, one at -0.6 is returned as
  // text, so that a failed comparison prints the rectangle.
  constexpr float kSlack = 0.5f;
  if (r.Min.x < -kSlack || r.Min.y < -kSlack || r.Max.x > 540 + kSlack || r.Max.y > 960 + kSlack)
    return "[" + std::to_string(r.Min.x) + ", " + std::to_string(r.Min.y) + "] - [" +
           std::to_string(r.Max.x) + ", " + std::to_string(r.Max.y) + "]";
  return {};
}

TEST_F(HudWorld, EveryShippedScreenShowsInsideThePortraitWindow) {
  auto collection =
      engine::AssetDatabase::Load<UICoreECS::ScreensCollection>("screens/collection.json");
  ASSERT_TRUE(collection);
  int screens = 0;
  for (const auto& layer : collection->Layers)
    for (const auto& entry : layer.Screens) {
      // The ids come from the collection itself, so a screen added there is checked without a
      // change to this loop.
      UICoreECS::RequestScreen(world, layer.LayerID, entry.ID);
      Frame();
      ++screens;
      ecs::Entity e = ScreenEntity(layer.LayerID, entry.ID);
      ASSERT_FALSE(e.IsNull()) << layer.LayerID << "/" << entry.ID;
      engine::Object& object = world.Get<UICoreECS::UIScreen>(e).Screen->GetObject();
      EXPECT_TRUE(object.ActiveInHierarchy()) << object.Name();
      // Layout is brought up to date first, since the rectangles read below depend on it.
      engine::Canvas::ForceUpdateCanvases();
      for (auto* rect : object.GetComponentsInChildren<engine::RectTransform>())
        EXPECT_EQ(Outside(rect->ScreenRect()), "")
            << object.Name() << " / " << rect->GetObject().Name();
    }
  // Guards against a collection that loads with entries missing, which the loop alone would
  // accept. Adding or removing a shipped screen means changing this number.
  EXPECT_EQ(screens, 12);
  EXPECT_EQ(Problems(), 0);
}

TEST_F(HudWorld, PanelsRegisterTheirViewsOnTheirScreens) {
  Request(BackwardScreens::StatusOverlay);
  Request(MainScreens::GamePlay);
  // The two screens are on different layers, so one frame can serve both requests and neither
  // replaces the other.
  Frame();
  ecs::Entity overlay = ScreenEntity(Layers::BackwardLayer, BackwardScreens::StatusOverlay);
  ecs::Entity gameplay = ScreenEntity(Layers::MainLayer, MainScreens::GamePlay);
  EXPECT_TRUE(world.Has<game::ProgressBarView>(overlay));
  EXPECT_TRUE(world.Has<game::RemainingBallsView>(gameplay));
  EXPECT_TRUE(world.Has<game::SkipLevelView>(gameplay));
  // The provider hands the root's background to the round systems.
  EXPECT_EQ(ProbeSystem::Background,
            uiRoot->GetComponentInChildren<gameui::RoundEndBackground>(true));
}

TEST_F(HudWorld, RemainingBallsRedrawOnUIUpdate) {
  session.RemainingBullets = 6;
  Request(MainScreens::GamePlay);
  Frame();
  ecs::Entity gameplay = ScreenEntity(Layers::MainLayer, MainScreens::GamePlay);
  // The component holds the view by its interface; the concrete panel is needed to reach the text.
  auto* panel = dynamic_cast<gameui::RemainingBallsPanel*>(
      world.Get<game::RemainingBallsView>(gameplay).View.Get());
  ASSERT_TRUE(panel);
  engine::Text* amount = panel->Amount.Get();
  ASSERT_TRUE(amount);
  EXPECT_EQ(amount->GetText(), "6");  // Serving the request signalled a refresh.
  session.RemainingBullets = 5;
  Frame();
  // A changed count does not redraw by itself: the text keeps the old 6 through a whole frame,
  // until an update is signalled.
  EXPECT_EQ(amount->GetText(), "6");
  UICoreECS::SignalUIUpdate(world);
  Frame();
  EXPECT_EQ(amount->GetText(), "5");
}

TEST_F(HudWorld, TappingTheTapToStartScreenBeginsPlay) {
  Request(MainScreens::TTS);
  Frame();
  // The tap is handled at once, outside Frame, so the state is there without another run and the
  // clock still shows the single frame's 0.125 s.
  Tap(*ScreenObject(Layers::MainLayer, MainScreens::TTS));
  EXPECT_EQ(Count<game::GamePlayState>(), 1);
  EXPECT_EQ(log.Count("Start gameplay button pressed. Time is: 0.125"), 1);
}

TEST_F(HudWorld, TheCoinsScreensNextButtonMovesTheRoundEndOnOnceItShows) {
  auto* runner = economy::RoundEndSequenceRunner::InScene();
  auto group = scene->Component<economy::RoundEndSequencesGroup>();
  ASSERT_TRUE(runner && group);
  // The world and the sequence are set and the position reset before MoveNext, which takes the
  // runner to the first step. The frame after it brings up that step's screen.
  runner->SetTargetWorld(world)
      .SetSequence(group->OnRegularRoundCompleted)
      .ResetStateID()
      .MoveNext();
  Frame();
  engine::Object* coins =
      ScreenObject(Layers::RoundCompletedSequence, RoundCompletedScreens::BonusCoins);
  ASSERT_TRUE(coins);
  engine::Object& next = *coins->FindChild("Panel")->FindChild("Next");
  // The five-times offer comes first; the way on cannot be pressed for 3.5 s.
  Frame(24);  // 3.125 s.
  Tap(next);
  EXPECT_FALSE(runner->IsCompleted());
  // Four more frames make 3.625 s, past the 3.5 s limit, so the same tap now counts. The single
  // next-level state below also shows that the early tap left nothing behind.
  Frame(4);
  Tap(next);
  EXPECT_TRUE(runner->IsCompleted());
  EXPECT_EQ(Count<game::NextLevelState>(), 1);
}

TEST_F(HudWorld, TheNextLevelScreensButtonEntersTheNextLevel) {
  // Requested directly, without the round-end runner, so the state that follows comes from the
  // button alone.
  Request(RoundCompletedScreens::EmptyScreen);
  Frame();
  Tap(*ScreenObject(Layers::RoundCompletedSequence, RoundCompletedScreens::EmptyScreen)
           ->FindChild("Continue"));
  EXPECT_EQ(Count<game::NextLevelState>(), 1);
}

}  // namespace
}  // namespace hudtest
