/*
 * Checks small parts of the screen system one at a time: events with authored calls, the world
 * button, the safe area fitter and a screen showing itself. The tests use the fixture's real UI
 * world and advance it with Frame, since requests, destruction and refitting take effect as frames
 * run. Some settings are static and outlive a test, so the tests that change them put them back.
 */
#include "ScreenFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"

namespace screentest {
namespace {

using namespace UICoreECS;

TEST_F(ScreensWorld, UIEventRunsAuthoredCallsThenListenersAndReportsAnUnknownMethodOnce) {
  engine::Object* o = engine::Object::Create("Panel");
  auto& panel = o->AddComponent<TestPanel>();
  UIEvent event;
  event.Calls().push_back({&panel, "Shown"});
  // RegisterTestTypes registers only Shown and Hidden for this panel, so this name cannot be
  // resolved.
  event.Calls().push_back({&panel, "Vanish"});
  event.AddListener(
      [&] { Journal().push_back("listener after " + std::to_string(panel.ShownCount)); });
  engine::LogCapture log;
  event.Invoke();
  // The second run shows that the calls repeat while the complaint does not: two counts, two
  // journal lines, one log line. Each journal line holds the count at that moment, which proves
  // the authored call ran before the listener.
  event.Invoke();
  EXPECT_EQ(panel.ShownCount, 2);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"listener after 1", "listener after 2"}));
  EXPECT_EQ(
      log.Count("UIEvent: no method \"Vanish\" can be called on 'Panel'; the call is skipped"), 1);

  // A copy (as Instantiate makes) keeps the authored calls, not the listeners.
  UIEvent copy = event;
  Journal().clear();
  copy.Invoke();
  EXPECT_EQ(panel.ShownCount, 3);
  EXPECT_TRUE(Journal().empty());
}

// Records the screen entity passed to Init on each click, and lets the test set the button that a
// template would otherwise fill in.
class ToWorldButton final : public WordEventButton {
 public:
  void Do() override { Clicks.push_back(_screen); }
  void Wire(engine::Button& button) { _button = &button; }
  std::vector<ecs::Entity> Clicks;
};

TEST_F(ScreensWorld, WordEventButtonRunsDoOnEveryClickAndLetsGoWhenDestroyed) {
  auto& button = engine::Object::Create("Button")->AddComponent<engine::Button>();
  // Wired before it wakes, as a template's fields are.
  engine::Object* owner = engine::Object::Create("Owner");
  // Kept inactive so that adding the component does not wake it before Wire has set its button.
  owner->SetActive(false);
  auto& word = owner->AddComponent<ToWorldButton>();
  word.Wire(button);
  owner->SetActive(true);
  ecs::Entity screen = world.NewEntity();
  word.Init(world, screen);
  button.OnClick.Invoke();
  button.OnClick.Invoke();
  EXPECT_EQ(word.Clicks, (std::vector<ecs::Entity>{screen, screen}));
  engine::Destroy(owner);
  // The destruction is carried out by the frame; the button lives on another object and survives
  // to be checked.
  Frame();
  EXPECT_TRUE(button.OnClick.Empty());
}

TEST_F(ScreensWorld, SafeAreaFitterFitsItsPanelIntoTheSafeArea) {
  engine::Object* o = engine::Object::Create("Panel");
  auto& rect = o->AddComponent<engine::RectTransform>();
  auto& fitter = o->AddComponent<SafeAreaFitter>();
  struct Case {
    std::optional<engine::Rect> area;
    engine::Vec2 min, max;
  } cases[] = {
      {std::nullopt, {0, 0}, {1, 1}},
      {engine::Rect{{0, 96}, {540, 912}}, {0, 0.1f}, {1, 0.95f}},
  };
  for (const Case& c : cases) {
    // The numbers fit a screen 960 high with the area given as two corners: 96 / 960 = 0.1 for the
    // lower anchor and 912 / 960 = 0.95 for the upper.
    SafeAreaFitter::SetSafeArea(c.area);
    fitter.Init(world, {});
    EXPECT_FLOAT_EQ(rect.AnchorMin.y, c.min.y);
    EXPECT_FLOAT_EQ(rect.AnchorMax.y, c.max.y);
    EXPECT_FLOAT_EQ(rect.AnchorMax.x, c.max.x);
    EXPECT_EQ(rect.SizeDelta, engine::Vec2(0, 0));
  }
  // The area is static, so leaving it set would shift the panels of later tests.
  SafeAreaFitter::SetSafeArea(std::nullopt);
}

// A banner over the bottom of the screen: fitted panels move above it as it comes and go back
// when it goes, without being initialised again.
TEST_F(ScreensWorld, SafeAreaFitterKeepsClearOfWhatCoversTheBottom) {
  engine::Object* o = engine::Object::Create("Panel");
  auto& rect = o->AddComponent<engine::RectTransform>();
  o->AddComponent<SafeAreaFitter>();
  Frame();
  EXPECT_FLOAT_EQ(rect.AnchorMin.y, 0);
  // Only the lower anchor moves, to 96 / 960 = 0.1, while the upper one stays at 1.
  engine::Screen::SetCoveredBottom(96);
  Frame();
  EXPECT_FLOAT_EQ(rect.AnchorMin.y, 0.1f);
  EXPECT_FLOAT_EQ(rect.AnchorMax.y, 1);
  engine::Screen::SetCoveredBottom(0);
  Frame();
  EXPECT_FLOAT_EQ(rect.AnchorMin.y, 0);
}

TEST_F(ScreensWorld, ShowSelfRequestsTheScreensOwnPair) {
  Request(PopUpScreens::RateUs);
  Frame();
  // Hidden first, so that being active at the end can only come from ShowSelf; a frame after each
  // request lets it be handled before the next.
  RequestHide(world, Layers::PopUps);
  Frame();
  Screen(Layers::PopUps, PopUpScreens::RateUs)->Screen->ShowSelf();
  Frame();
  EXPECT_TRUE(Screen(Layers::PopUps, PopUpScreens::RateUs)->Active);
}

}  // namespace
}  // namespace screentest
