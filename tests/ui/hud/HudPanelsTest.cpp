/*
 * Tests the two fading panels of the shipped HUD, the skip-level offer and the round-end
 * background, on the real UI root. The fixture binds a scripted ad service and an analytics
 * provider that writes to the log, then opens the game-play screen to find the panels. Tests enter
 * play, press the offer and read the result from the service's last action, the log and the
 * panel's CanvasGroup. What both panels share is checked by one parameterised test that calls them
 * through stored functions.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "ads/AdActions.h"
#include "ads/AdsTestSupport.h"
#include "engine/tween/Tweener.h"
#include "game/world/HudComponents.h"
#include "services/analytics/LogAnalyticsProvider.h"
#include "ui/hud/HudFixture.h"
#include "ui/hud/SkipLevelPanel.h"

namespace hudtest {
namespace {

using UICoreECS::Layers;
using UICoreECS::MainScreens;

// The members are public because the fade cases reach the panels through member pointers and
// functions outside the class.
class PanelsWorld : public HudWorld {
 public:
  // The base constructor has already built the UI root and started the systems. The request needs
  // a frame before the screen's entity can be looked up and its view read.
  PanelsWorld() {
    project->Bind<ads::IAdsService>(std::static_pointer_cast<ads::IAdsService>(ads));
    project->Bind<services::IAnalyticsProvider>(std::make_shared<services::LogAnalyticsProvider>());
    Request(MainScreens::GamePlay);
    Frame();
    ecs::Entity gameplay = ScreenEntity(Layers::MainLayer, MainScreens::GamePlay);
    skip = world.Get<game::SkipLevelView>(gameplay).View.Get();
    background = uiRoot->GetComponentInChildren<gameui::RoundEndBackground>(true);
  }
  // What the game-play state processing does on entering play after failures in a row.
  void EnterPlay(int failedLevelsInRow) {
    // The threshold sits in this helper: one failure shows nothing, two call Show before play is
    // requested. The four frames, half a second, are enough for the fade to reach full alpha.
    if (failedLevelsInRow > 1)
      for (ecs::Entity e : world.Filter<ecs::Inc<game::SkipLevelView>>())
        world.Get<game::SkipLevelView>(e).View->Show();
    Request(MainScreens::GamePlay);
    Frame(4);
  }
  int AvailabilityReports(bool available) const {
    return log.Count(std::string("Analytics: VideoAdAvailable adType=rewarded "
                                 "adPlacement=skip_level available=") +
                     (available ? "true" : "false"));
  }

  // Kept here as well as in the container, so that tests can set whether an ad is loaded and read
  // what was asked for.
  std::shared_ptr<adstest::ScriptedAdsService> ads =
      std::make_shared<adstest::ScriptedAdsService>();
  gameui::SkipLevelPanel* skip = nullptr;
  gameui::RoundEndBackground* background = nullptr;
};

TEST_F(PanelsWorld, SkipOfferAppearsAfterTwoFailuresInARow) {
  ASSERT_TRUE(skip);
  engine::Object& panel = skip->GetObject();
  auto* group = panel.GetComponent<engine::CanvasGroup>();
  EnterPlay(1);
  EXPECT_FALSE(panel.ActiveInHierarchy());
  EnterPlay(2);
  EXPECT_TRUE(panel.ActiveInHierarchy());
  EXPECT_FLOAT_EQ(group->Alpha, 1);
  // Leaving play hides the offer with the screen's hide event.
  Request(MainScreens::TTS);
  Frame(4);
  EXPECT_FALSE(skip->IsShown());
  EXPECT_FLOAT_EQ(group->Alpha, 0);
  EXPECT_FALSE(panel.ActiveSelf());
}

TEST_F(PanelsWorld, SkipAsksForTheAdOnlyWhileShownAndAvailable) {
  const struct {
    bool Shown;
    bool Available;
    bool Requested;
  } cases[] = {{true, true, true}, {true, false, false}, {false, true, false}};
  // Requested is also the availability that should be reported: in the last case an ad is loaded,
  // but the hidden panel still reports false.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.Shown) + std::to_string(c.Available));
    // The world is shared by the cases, so an action left from the one before would look like a
    // new request.
    ads->LastAction.reset();
    ads->RewardedLoaded = c.Available;
    EnterPlay(c.Shown ? 2 : 0);
    // Entering play with no failures does not hide an offer that an earlier case left up. Do
    // follows without a frame in between, so the refusal cannot depend on a finished fade.
    if (!c.Shown) skip->Hide();
    const int before = AvailabilityReports(c.Requested);
    skip->Do();
    EXPECT_EQ(dynamic_cast<ads::SkipLevel*>(ads->LastAction.get()) != nullptr, c.Requested);
    EXPECT_EQ(AvailabilityReports(c.Requested), before + 1);
  }
}

TEST_F(PanelsWorld, TheSkipButtonsClickIsDo) {
  EnterPlay(2);
  // The tap goes through the event system, so it covers the button's wiring in the prefab, which a
  // direct call to Do skips.
  Tap(skip->GetObject());
  EXPECT_TRUE(ads->LastAction);
}

// Both faded panels behave alike: Show and Hide do nothing twice, and a Show during the
// fade-out keeps the panel up.
struct FadeCase {
  const char* Name;
  // A function instead of a pointer, because the cases are built when the tests are registered,
  // before any world exists.
  std::function<engine::Behaviour*(PanelsWorld&)> Panel;
  std::function<void(engine::Behaviour&)> Show;
  std::function<void(engine::Behaviour&)> Hide;
};

// The casts in Show and Hide are valid only for the behaviour that the same case's Panel returns.
template <class T>
FadeCase Faded(const char* name, T* PanelsWorld::*member) {
  return {name, [member](PanelsWorld& w) -> engine::Behaviour* { return w.*member; },
          [](engine::Behaviour& b) { static_cast<T&>(b).Show(); },
          [](engine::Behaviour& b) { static_cast<T&>(b).Hide(); }};
}

class FadedPanels : public PanelsWorld, public ::testing::WithParamInterface<FadeCase> {
 public:
  static FadeCase Background() { return Faded("Background", &PanelsWorld::background); }
  static FadeCase SkipLevel() { return Faded("SkipLevel", &PanelsWorld::skip); }
};

TEST_P(FadedPanels, ShowAndHideAreIdempotentAndAShowCancelsAFadeOut) {
  const FadeCase& c = GetParam();
  engine::Behaviour* panel = c.Panel(*this);
  ASSERT_TRUE(panel);
  engine::Object& object = panel->GetObject();
  auto* group = object.GetComponent<engine::CanvasGroup>();
  c.Show(*panel);
  Frame(5);
  EXPECT_TRUE(object.ActiveSelf());
  EXPECT_FLOAT_EQ(group->Alpha, 1);
  // With the alpha moved to 0.5, a Show that ignored the panel being up would have something to
  // animate.
  group->Alpha = 0.5f;
  c.Show(*panel);
  EXPECT_FALSE(engine::Tweener::IsTweening(group));

  c.Hide(*panel);
  c.Hide(*panel);
  // One frame of 1/8 s leaves the fade-out unfinished. The five after the Show are long enough for
  // a full fade, so a leftover step that switches the object off would be noticed.
  Frame(1);
  c.Show(*panel);
  Frame(5);
  EXPECT_TRUE(object.ActiveSelf());
  EXPECT_FLOAT_EQ(group->Alpha, 1);

  c.Hide(*panel);
  Frame(5);
  EXPECT_FALSE(object.ActiveSelf());
  EXPECT_FLOAT_EQ(group->Alpha, 0);
  c.Hide(*panel);
  EXPECT_FALSE(engine::Tweener::IsTweening(group));
}

// The last argument names each test after its case, so a Name has to be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Panels, FadedPanels,
                         ::testing::Values(FadedPanels::Background(), FadedPanels::SkipLevel()),
                         [](const auto& p) { return std::string(p.param.Name); });

}  // namespace
}  // namespace hudtest
