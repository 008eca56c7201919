/*
 * Sends pointer states at screen points into the event system and checks which object is hit,
 * which handlers run and in what order. Buttons and recorders append lines such as "a:OnClick" or
 * "chest:down" to one list per test. Most tests call Process directly with its down, held and up
 * flags, so a press can be spread over several calls or packed into one. The last test leaves the
 * routing to runtime.Frame, which takes the pointer from engine::Input.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/input/Input.h"
#include "engine/render/NullRenderDevice.h"

namespace {

using engine::Button;
using engine::CanvasGroup;
using engine::EventSystem;
using engine::Object;
using engine::PointerEventData;
using engine::Vec2;

// Gives the recorders, which are created without arguments, a way to the running test's list.
// SetUp points it there and TearDown resets it to null, so they check it before writing.
std::vector<std::string>* g_events;

// A game behaviour that reacts to pointer presses (like a chest or a star of a rating panel).
class PressRecorder : public engine::Behaviour,
                      public engine::IPointerDownHandler,
                      public engine::IPointerUpHandler,
                      public engine::IPointerClickHandler {
 public:
  void OnPointerDown(const PointerEventData& d) override { Say("down", d); }
  void OnPointerUp(const PointerEventData& d) override { Say("up", d); }
  void OnPointerClick(const PointerEventData& d) override { Say("click", d); }
  void Say(const char* what, const PointerEventData& d) {
    if (g_events) g_events->push_back(GetObject().Name() + ":" + what);
    // A copy, so a test can look at the data after the call. It holds the latest event of
    // whichever kind, which after a click is no longer the up.
    Last = d;
  }
  PointerEventData Last;
};

// Handles no pointer event, so events pass it by.
class Bystander : public engine::Behaviour {};

// Handles only the press, like a tap effect on a button.
class DownOnly : public engine::Behaviour, public engine::IPointerDownHandler {
 public:
  void OnPointerDown(const PointerEventData& /*data*/) override {
    if (g_events) g_events->push_back(GetObject().Name() + ":down");
  }
};

class EventSystemTest : public uitest::UiFixture {
 protected:
  explicit EventSystemTest(uitest::UiSetup setup = {}) : UiFixture(setup) {}
  void SetUp() override { g_events = &events; }
  void TearDown() override { g_events = nullptr; }

  void Tap(Vec2 p) { Process(true, false, true, p); }
  void Process(bool down, bool held, bool up, Vec2 p) {
    EventSystem::Current().Process(down, held, up, p);
  }
  Button& ButtonAt(Object* parent, const std::string& name, Vec2 min, Vec2 max) {
    Object* o = Element(parent, name, min, max);
    // The raycast finds graphics, so the button needs one on its object to be hit.
    o->AddComponent<engine::Image>();
    auto& b = o->AddComponent<Button>();
    // `name` is captured by value because the handler is called long after this function has
    // returned.
    b.OnClick.Subscribe([this, name] { events.push_back(name + ":OnClick"); });
    return b;
  }
  std::vector<std::string> events;
  EventSystem& router = EventSystem::Current();
};

TEST_F(EventSystemTest, TheFrontMostRaycastTargetIsHit) {
  // The back covers 0 to 500, the front 100 to 300 and the overlay 250 to 400 on both axes: (275,
  // 275) lies on all three, (150, 150) on the first two and (50, 50) on the back alone.
  ImageAt(canvasObject, "back", {0, 0}, {500, 500});
  auto& front = ImageAt(canvasObject, "front", {100, 100}, {300, 300});
  Object* other = Object::Create("OtherCanvas");
  other->AddComponent<engine::RectTransform>();
  auto& overlay = other->AddComponent<engine::Canvas>();
  ImageAt(other, "overlay", {250, 250}, {400, 400});

  auto HitAt = [&](Vec2 p) {
    Object* o = router.Raycast(p);
    return o ? o->Name() : std::string("none");
  };
  EXPECT_EQ(HitAt({150, 150}), "front");  // Later sibling in front.
  EXPECT_EQ(HitAt({50, 50}), "back");
  EXPECT_EQ(HitAt({600, 600}), "none");
  EXPECT_EQ(HitAt({275, 275}), "overlay");  // A later canvas draws over an earlier one.
  // The sort order outweighs the order of creation, so the overlay drops behind the earlier
  // canvas.
  overlay.SortOrder = -1;
  EXPECT_EQ(HitAt({275, 275}), "front");
  front.RaycastTarget = false;
  EXPECT_EQ(HitAt({150, 150}), "back");
  // RaycastTarget is turned on again right after this, so that being inactive is the one reason
  // left for the miss.
  front.GetObject().SetActive(false);
  front.RaycastTarget = true;
  EXPECT_EQ(HitAt({150, 150}), "back");
  EXPECT_TRUE(router.IsPointerOverUi({50, 50}));
  EXPECT_FALSE(router.IsPointerOverUi({900, 1800}));
}

TEST_F(EventSystemTest, ClickNeedsDownAndUpOnTheSameButton) {
  ButtonAt(canvasObject, "a", {0, 0}, {100, 100});
  ButtonAt(canvasObject, "b", {200, 0}, {300, 100});
  struct Case {
    const char* Label;
    Vec2 Down, Up;
    bool Clicked;
  };
  const Case cases[] = {
      {"down and up on a", {50, 50}, {60, 40}, true},
      {"down on a, up on b", {50, 50}, {250, 50}, false},
      {"down on a, up outside", {50, 50}, {150, 500}, false},
      {"down outside, up on a", {150, 500}, {50, 50}, false},
  };
  for (const Case& c : cases) {
    events.clear();
    // One press over three calls: it goes down, is held, and comes up at the second point.
    Process(true, true, false, c.Down);
    Process(false, true, false, c.Down);
    Process(false, false, true, c.Up);
    bool clicked = std::find(events.begin(), events.end(), "a:OnClick") != events.end();
    EXPECT_EQ(clicked, c.Clicked) << c.Label;
    // A release over "b" must not click it when the press began on "a".
    EXPECT_EQ(std::count(events.begin(), events.end(), "b:OnClick"), 0) << c.Label;
  }
  events.clear();
  Tap({50, 50});  // Down and up within one frame.
  EXPECT_EQ(events, (std::vector<std::string>{"a:OnClick"}));

  events.clear();
  Process(true, true, false, {50, 50});
  EXPECT_NE(router.PressedObject(), nullptr);
  Process(false, false, false, {50, 50});  // Released where the router could not see it.
  EXPECT_EQ(router.PressedObject(), nullptr);
  // The press was dropped by the call before, so this late release has nothing to complete.
  Process(false, false, true, {50, 50});
  EXPECT_TRUE(events.empty());
}

TEST_F(EventSystemTest, EventsBubbleToTheNearestHandlerAndUpGoesToThePressedObject) {
  Object* chest = Element(canvasObject, "chest", {0, 0}, {200, 200});
  chest->AddComponent<engine::Image>();
  chest->AddComponent<PressRecorder>();
  // The label lies in front of its parent and covers (50, 50) but not (150, 150), so the two
  // points try the same chest with and without bubbling.
  Object* label = Element(chest, "label", {10, 10}, {100, 100});
  label->AddComponent<engine::Text>().SetText("x");
  label->AddComponent<Bystander>();

  Process(true, true, false, {50, 50});  // On the label: bubbles to the chest.
  // Released far from the chest: it still gets the up because it took the press, but no click.
  Process(false, false, true, {500, 500});
  EXPECT_EQ(events, (std::vector<std::string>{"chest:down", "chest:up"}));
  auto* recorder = chest->GetComponent<PressRecorder>();
  EXPECT_EQ(recorder->Last.PressPosition, Vec2(50, 50));
  EXPECT_EQ(recorder->Last.Position, Vec2(500, 500));
  EXPECT_EQ(recorder->Last.PointerPress.Get(), chest);

  events.clear();
  Tap({150, 150});
  EXPECT_EQ(events, (std::vector<std::string>{"chest:down", "chest:up", "chest:click"}));
  EXPECT_EQ(recorder->Last.ClickCount, 1);

  // Each event bubbles on its own: the label takes the press, the click still reaches the chest.
  label->AddComponent<DownOnly>();
  events.clear();
  Tap({50, 50});
  // There is no "chest:up" this time. The press belongs to the label, whose only handler is for
  // down, and the up does not bubble on to the chest.
  EXPECT_EQ(events, (std::vector<std::string>{"label:down", "chest:click"}));
}

TEST_F(EventSystemTest, CanvasGroupsBlockPassThroughAndSilence) {
  ButtonAt(canvasObject, "behind", {0, 0}, {400, 400});
  Object* panel = Element(canvasObject, "panel", {0, 0}, {400, 400});
  auto& group = panel->AddComponent<CanvasGroup>();
  ButtonAt(panel, "front", {0, 0}, {200, 200});

  Tap({100, 100});
  EXPECT_EQ(events, (std::vector<std::string>{"front:OnClick"}));

  events.clear();
  group.Interactable = false;  // Still hit, so the button behind gets nothing either.
  Tap({100, 100});
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(router.Raycast({100, 100})->Name(), "front");

  // Interactable is still false, but that holds for what is inside the group, and the button
  // behind is not.
  group.BlocksRaycasts = false;  // Lets the pointer through to what lies behind.
  Tap({100, 100});
  EXPECT_EQ(events, (std::vector<std::string>{"behind:OnClick"}));

  events.clear();
  group.BlocksRaycasts = true;
  group.Interactable = true;
  // Leaves the group in a state that would let the tap through, so a click on the front button can
  // come only from the group being disabled.
  group.BlocksRaycasts = false;
  group.SetEnabled(false);  // A disabled group has no effect at all.
  Tap({100, 100});
  EXPECT_EQ(events, (std::vector<std::string>{"front:OnClick"}));
}

TEST_F(EventSystemTest, NonInteractableButtonBlocksWithoutClicking) {
  ButtonAt(canvasObject, "behind", {0, 0}, {400, 400});
  Button& front = ButtonAt(canvasObject, "front", {0, 0}, {200, 200});
  // Unlike clearing RaycastTarget, this keeps the button in the pointer's way, so the tap does not
  // reach the one behind.
  front.Interactable = false;
  Tap({100, 100});
  EXPECT_TRUE(events.empty());
  front.Interactable = true;
  Tap({100, 100});
  EXPECT_EQ(events, (std::vector<std::string>{"front:OnClick"}));
}

TEST_F(EventSystemTest, DisabledNestedCanvasOrRaycasterStopsHits) {
  Object* screen = Element(canvasObject, "screen", {0, 0}, {400, 400});
  auto& nested = screen->AddComponent<engine::Canvas>();
  auto& raycaster = screen->AddComponent<engine::GraphicRaycaster>();
  ButtonAt(screen, "start", {0, 0}, {200, 200});

  // Three taps, one click: the first goes through, the second finds the raycaster disabled, and
  // the third finds the raycaster back on but the canvas disabled.
  Tap({100, 100});
  raycaster.SetEnabled(false);
  Tap({100, 100});
  raycaster.SetEnabled(true);
  nested.SetEnabled(false);
  Tap({100, 100});
  EXPECT_EQ(events, (std::vector<std::string>{"start:OnClick"}));
  // Decided by its place below another canvas, which disabling it has not changed.
  EXPECT_FALSE(nested.IsRootCanvas());
}

// The UI in the frame, as a host has it.
class FrameRoutingTest : public EventSystemTest {
 protected:
  FrameRoutingTest() : EventSystemTest({.InFrame = true}) {}
};

TEST_F(FrameRoutingTest, RoutingRunsInTheFrameFromThePrimaryPointer) {
  // The cast is unchecked, so it holds only while the fixture's runtime renders with the null
  // device.
  auto& device = static_cast<engine::NullRenderDevice&>(engine::Renderer::Device());
  ButtonAt(canvasObject, "play", {0, 0}, {200, 200});
  auto Frame = [&](engine::InputEventType type) {
    // BeginFrame opens a new input frame, so the event is applied after it and before the frame
    // that routes it.
    engine::Input::BeginFrame();
    engine::Input::Apply({type, {100, 100}});
    runtime.Frame();
  };
  Frame(engine::InputEventType::PointerDown);
  EXPECT_TRUE(events.empty());
  // Without a point, it answers for the pointer that the frame took from the input.
  EXPECT_TRUE(router.IsPointerOverUi());
  Frame(engine::InputEventType::PointerUp);
  EXPECT_EQ(events, (std::vector<std::string>{"play:OnClick"}));
  EXPECT_FALSE(device.LastFrameUi().empty());  // Drawn at the end of each frame.
}

}  // namespace
