/*
 * Types into a text field and clicks a toggle, checking both what they show and what they report.
 * A tap sent straight to the event system focuses the field; keys then reach it through
 * engine::Input during runtime.Frame. `changes` and `ends` collect the reports of the field's two
 * events in order, so a missing or repeated one shows in the comparison.
 */
#include "engine/ui/InputField.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/input/Input.h"

namespace {

using engine::InputField;
using engine::Key;
using engine::Vec2;

class InputFieldTest : public uitest::UiFixture {
 protected:
  void SetUp() override {
    engine::Object* o = Element(canvasObject, "Field", {100, 100}, {400, 200});
    o->AddComponent<engine::Image>();
    shown = &Element(o, "Text", {0, 0}, {300, 100})->AddComponent<engine::Text>();
    field = &o->AddComponent<InputField>();
    field->TextComponent = shown;
    field->CharacterLimit = 3;
    field->OnValueChanged.Subscribe([this](const std::string& t) { changes.push_back(t); });
    field->OnEndEdit.Subscribe([this](const std::string& t) { ends.push_back(t); });
    ImageAt(canvasObject, "Elsewhere", {600, 600}, {800, 800});
    runtime.Frame();
  }
  // The runtime outlives these lists and ends the edit when it tears the field down.
  void TearDown() override {
    field->OnValueChanged.Clear();
    field->OnEndEdit.Clear();
  }
  void Tap(Vec2 p) { engine::EventSystem::Current().Process(true, false, true, p); }
  // One frame in which `keys` go down.
  void Press(std::initializer_list<Key> keys) {
    engine::Input::BeginFrame();
    for (Key key : keys) engine::Input::Apply({engine::InputEventType::KeyDown, {}, 0, key});
    runtime.Frame();
    // The release gets an input frame of its own, though the runtime does not run for it. The keys
    // are up again before the next Press, so the same key can go down anew.
    engine::Input::BeginFrame();
    for (Key key : keys) engine::Input::Apply({engine::InputEventType::KeyUp, {}, 0, key});
  }

  InputField* field = nullptr;
  engine::Text* shown = nullptr;
  std::vector<std::string> changes, ends;
};

TEST_F(InputFieldTest, KeysEditOnlyAFocusedFieldAndEachEditIsTold) {
  Press({Key::Alpha1});
  EXPECT_EQ(field->GetText(), "") << "not focused";

  Tap({150, 150});
  Press({Key::Alpha1});
  Press({Key::Alpha0});
  Press({Key::A, Key::Space});
  EXPECT_EQ(field->GetText(), "10") << "digits only";
  EXPECT_EQ(shown->GetText(), "10|") << "the caret while editing";
  // The minus is accepted after digits and takes the third and last place. The 7 is then dropped
  // and, being no edit, adds nothing to `changes`.
  Press({Key::Minus});
  Press({Key::Alpha7});
  EXPECT_EQ(field->GetText(), "10-") << "the limit of three characters";
  Press({Key::Backspace});
  EXPECT_EQ(changes, (std::vector<std::string>{"1", "10", "10-", "10"}));
  EXPECT_TRUE(ends.empty());
}

TEST_F(InputFieldTest, ReturnOrAPressElsewhereEndsTheEdit) {
  Tap({150, 150});
  Press({Key::Alpha4});
  Press({Key::Return});
  runtime.Frame();
  EXPECT_FALSE(field->IsFocused());
  EXPECT_EQ(ends, (std::vector<std::string>{"4"}));
  EXPECT_EQ(shown->GetText(), "4");

  // Nothing is typed during this second edit, yet its end is reported as well.
  Tap({150, 150});
  runtime.Frame();
  Tap({700, 700});
  runtime.Frame();
  EXPECT_EQ(ends.size(), 2u);
  Press({Key::Alpha5});
  EXPECT_EQ(field->GetText(), "4");
}

TEST_F(InputFieldTest, CorrectingTheTextFromItsHandlerTellsNobody) {
  // Joins the fixture's recording handler. If the correction did notify, `changes` would gain a
  // second entry and this handler would be called again from within itself.
  field->OnValueChanged.Subscribe([this](const std::string&) { field->SetTextWithoutNotify("1"); });
  Tap({150, 150});
  Press({Key::Minus});
  EXPECT_EQ(field->GetText(), "1");
  EXPECT_EQ(changes, (std::vector<std::string>{"-"}));
}

TEST(ToggleTest, AClickFlipsItAndShowsTheCheckOnlyWhileOn) {
  uitest::UiRuntime runtime;
  engine::Screen::SetSize(1080, 1920);
  engine::Object* canvas = engine::Object::Create("Canvas");
  canvas->AddComponent<engine::RectTransform>();
  canvas->AddComponent<engine::Canvas>();
  engine::Object* o = engine::Object::Create("Toggle");
  o->SetParent(canvas, false);
  o->AddComponent<engine::RectTransform>().SizeDelta = {200, 200};
  o->AddComponent<engine::Image>();
  // A second image on the same object: the first one stays enabled and takes the taps while the
  // check is hidden.
  auto& check = o->AddComponent<engine::Image>();
  auto& toggle = o->AddComponent<engine::Toggle>();
  toggle.CheckGraphic = &check;
  std::vector<bool> told;
  toggle.OnValueChanged.Subscribe([&](bool on) { told.push_back(on); });
  runtime.Frame();
  // The check already matches the toggle's initial off state, before any click.
  EXPECT_FALSE(check.Enabled());

  const Vec2 centre = o->GetComponent<engine::RectTransform>()->ScreenRect().Center();
  engine::EventSystem::Current().Process(true, false, true, centre);
  EXPECT_TRUE(toggle.IsOn());
  EXPECT_TRUE(check.Enabled());
  // The second argument keeps this change from being reported, so `told` holds the one click and
  // nothing else.
  toggle.SetIsOn(false, false);
  toggle.Interactable = false;
  // The toggle is off and not interactable, so a click that got through would turn it on and add a
  // second entry.
  engine::EventSystem::Current().Process(true, false, true, centre);
  EXPECT_FALSE(toggle.IsOn());
  EXPECT_EQ(told, (std::vector<bool>{true}));
}

}  // namespace
