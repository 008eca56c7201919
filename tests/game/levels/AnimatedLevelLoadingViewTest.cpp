/*
 * Checks how the loading view behaves on the first level load and on later ones. The fixture adds
 * a tagged camera with a known background colour and instantiates the view from its prefab, then
 * keeps pointers to its animator and images. One test passes the view to the level group and
 * follows it through two loads; the other calls Show directly, with no level group built.
 */
#include <gtest/gtest.h>

#include "LevelsFixture.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Prefab.h"
#include "engine/render/Camera.h"
#include "game/levels/AnimatedLevelLoadingView.h"

namespace levelstest {
namespace {

using game::AnimatedLevelLoadingView;

struct LoadingViewWorld : LevelsWorld {
  LoadingViewWorld() {
    engine::Object* cameraObject = engine::Object::Create("Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->AddComponent<engine::Camera>().BackgroundColor = kSky;
    auto prefab = engine::AssetDatabase::Load<engine::Prefab>("loading_view.json");
    EXPECT_TRUE(prefab);
    engine::Object* object = engine::Instantiate(*prefab);
    view = object->GetComponent<AnimatedLevelLoadingView>();
    animator = object->GetComponent<engine::Animator>();
    background = object->FindChild("Background")->GetComponent<engine::Image>();
    bar = object->FindChild("Bar")->GetComponent<engine::Image>();
  }

  std::string State() const { return std::string(animator->GetCurrentAnimatorStateInfo(0).Name); }
  // Exact comparison works because the colour is copied and its parts are exact in binary. Alpha
  // is left out.
  bool BackgroundIsSky() const {
    const engine::Color& c = background->Color;
    return c.r == kSky.r && c.g == kSky.g && c.b == kSky.b;
  }

  static constexpr engine::Color kSky{0.25f, 0.5f, 0.75f, 1};
  AnimatedLevelLoadingView* view = nullptr;
  engine::Animator* animator = nullptr;
  engine::Image* background = nullptr;
  engine::Image* bar = nullptr;
};

TEST_F(LoadingViewWorld, TheFirstLevelIsCoveredByTheAuthoredViewThenEachLoadAnimatesItIn) {
  Build("config.json", {}, view);
  Frame();
  // Already on screen at the first load: no show animation, the authored background.
  SpawnNext();
  EXPECT_FALSE(view->IsShown());
  // Once cleared, later loads take the animated path.
  EXPECT_FALSE(view->FirstLoad);
  EXPECT_EQ(State(), "Hide");
  EXPECT_TRUE(BackgroundIsSky());
  EXPECT_FLOAT_EQ(bar->FillAmount, 1);

  // The hide animation may switch the view off; the next load switches it on again.
  view->Disable();
  // Black is set by hand so that the sky colour found below must have been applied again by the
  // second load.
  background->Color = {0, 0, 0, 1};
  progression->CurrentLevel = 1;
  // A request and a single frame, not SpawnNext, so that the view is seen while the level is still
  // loading.
  Request();
  Frame();
  EXPECT_TRUE(view->GetObject().ActiveSelf());
  EXPECT_TRUE(view->IsShown());
  EXPECT_EQ(State(), "Show");
  EXPECT_TRUE(BackgroundIsSky());
  // Zeroed so that the full bar below can only come from the frame after parsing.
  bar->FillAmount = 0;
  engine::AssetLoader::WaitForParsing();
  Frame();
  EXPECT_FLOAT_EQ(bar->FillAmount, 1);  // Loaded; waiting out the floor.
}

// With FirstLoad still set, Show counts as shown but neither starts the Show animation nor takes
// over the camera colour.
TEST_F(LoadingViewWorld, ShowOnTheFirstLoadKeepsTheAuthoredLook) {
  view->Show();
  EXPECT_EQ(State(), "Idle");
  EXPECT_FALSE(BackgroundIsSky());
  EXPECT_TRUE(view->IsShown());
}

}  // namespace
}  // namespace levelstest
