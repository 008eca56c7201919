/*
 * Drives the HUD's small controls one at a time, without the shipped UI root. A test makes a
 * control on a bare object, calls it as a screen or a player would, and counts the state entities
 * that appear in the world. Time moves through Frames in quarter-second steps, so waits are
 * checked by counting frames. The last two tests use no world at all and read colours and
 * rotations as time passes.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ecs/Ecs.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/PointerEventData.h"
#include "game/world/GameStateComponents.h"
#include "support/GameRuntime.h"
#include "ui/hud/AlphaText.h"
#include "ui/hud/NextLevelIssuer.h"
#include "ui/hud/RotateImages.h"
#include "ui/hud/StateTransitionButton.h"
#include "ui/hud/TTSButton.h"

namespace {

// A round world whose state entities the controls create; frames of 1/4 s.
class ControlsWorld : public ::testing::Test {
 public:
  // Init takes the place of the screen's own set-up: it hands the control the world and a fresh
  // entity. A control made without it has no world to write to.
  template <class T>
  T& Make(const char* name) {
    T& control = engine::Object::Create(name)->AddComponent<T>();
    control.Init(world, world.NewEntity());
    return control;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) runtime.Frame(0.25f);
  }
  // Entered states of type T (each with the state markers).
  template <class T>
  int Entered() {
    // Nothing in this fixture removes state entities, so the count covers the whole test and an
    // unwanted second entry stays visible.
    return world.Filter<ecs::Inc<T, game::GameState, game::StateEnter>>().Count();
  }

  // Declared first, so it is constructed before the log and the world and destroyed after them.
  testsupport::GameRuntime runtime;
  engine::LogCapture log;
  ecs::World world;
};

TEST_F(ControlsWorld, IssuingAgainRestartsTheWait) {
  auto& issuer = Make<gameui::NextLevelIssuer>("Issuer");
  // A wait of 1 s is four frames. The second Issue comes at 0.75 s; three frames later 1.5 s have
  // passed since the first but just 0.75 s since the second, so nothing is entered until the
  // fourth.
  issuer.SetIssueTime(1);
  issuer.Issue();
  Frames(3);
  issuer.Issue();
  Frames(3);
  EXPECT_EQ(Entered<game::NextLevelState>(), 0);
  Frames(1);
  EXPECT_EQ(Entered<game::NextLevelState>(), 1);
  // Two more seconds show that the abandoned first wait adds no state of its own.
  Frames(8);
  EXPECT_EQ(Entered<game::NextLevelState>(), 1);
}

TEST_F(ControlsWorld, TransitionWaitsAndEndCancelsIt) {
  auto& transition = Make<gameui::NextLevelStateTransition>("Transition");
  // Half a second is two frames: End falls after the first, and the four frames that follow run
  // well past the cancelled moment. The second Do then needs its full two frames again.
  transition.SetTransitionTime(0.5f);
  transition.Do();
  Frames(1);
  transition.End();
  Frames(4);
  EXPECT_EQ(Entered<game::NextLevelState>(), 0);
  transition.Do();
  Frames(2);
  EXPECT_EQ(Entered<game::NextLevelState>(), 1);
}

TEST_F(ControlsWorld, ControlsBeforeTheirScreenInitDoNothing) {
  engine::Object* object = engine::Object::Create("Loose");
  object->AddComponent<gameui::NextLevelIssuer>().Issue();
  object->AddComponent<gameui::StateTransitionButton>().Do();
  object->AddComponent<gameui::TTSButton>().OnPointerDown({});
  Frames(8);
  // The objects are made without the helper, so even one entity here would have come from a
  // control. The 2 s before it leave time for a delayed one.
  EXPECT_EQ(world.EntityCount(), 0);
}

TEST_F(ControlsWorld, StateButtonsEnterTheirState) {
  using States = gameui::StateTransitionButton::States;
  const struct {
    States State;
    std::function<int(ControlsWorld&)> Entered;
  } cases[] = {
      {States::NextLevelState, [](ControlsWorld& w) { return w.Entered<game::NextLevelState>(); }},
      {States::GamePlayState, [](ControlsWorld& w) { return w.Entered<game::GamePlayState>(); }},
      {States::RoundCompletedState,
       [](ControlsWorld& w) { return w.Entered<game::RoundCompletedState>(); }},
      {States::RoundFailedState,
       [](ControlsWorld& w) { return w.Entered<game::RoundFailedState>(); }},
  };
  auto& button = Make<gameui::StateTransitionButton>("StateButton");
  for (const auto& c : cases) {
    button.SetState(c.State);
    button.Do();
    EXPECT_EQ(c.Entered(*this), 1) << static_cast<int>(c.State);
  }
  // One button served all the cases, and the total of four shows that each press made an entity of
  // its own instead of adding its state to an earlier one.
  EXPECT_EQ(world.Filter<ecs::Inc<game::GameState>>().Count(), 4);
}

TEST_F(ControlsWorld, TapToStartBeginsPlayAndTellsTheProps) {
  int started = 0;
  const int token = gameui::TTSButton::OnGameplayStart.Subscribe([&] { ++started; });
  auto& button = Make<gameui::TTSButton>("TapToStart");
  // Six frames of 0.25 s give the 1.5 in the expected log line.
  Frames(6);
  button.OnPointerDown({});
  // The event is static and outlives the test, while the handler holds a reference to the local
  // counter, so it must be removed before the test returns.
  gameui::TTSButton::OnGameplayStart.Unsubscribe(token);
  EXPECT_EQ(Entered<game::GamePlayState>(), 1);
  EXPECT_EQ(started, 1);
  EXPECT_EQ(log.Count("Start gameplay button pressed. Time is: 1.5"), 1);
}

TEST_F(ControlsWorld, RaysFadeInToTheirAlphaAndTurnEachFaster) {
  engine::Object* rays = engine::Object::Create("Rays");
  rays->SetActive(false);
  auto& spinner = rays->AddComponent<gameui::RotateImages>();
  for (const char* name : {"Ray0", "Ray1"}) {
    engine::Object* ray = engine::Object::Create(name);
    ray->SetParent(rays);
    auto& image = ray->AddComponent<engine::Image>();
    image.Color.a = 0.4f;
    spinner.images.emplace_back(&image);
  }
  // Switched on only once both images are listed with their alpha of 0.4: activation sets the
  // alpha to 0, and the earlier value is what the fade returns to.
  rays->SetActive(true);
  EXPECT_EQ(spinner.images[0]->Color.a, 0);
  Frames(4);  // One second.
  for (auto& image : spinner.images) {
    EXPECT_FLOAT_EQ(image->Color.a, 0.4f);
    // Clearing the rotation makes the next half second measurable from zero: 25 and 30 degrees
    // mean 50 and 60 degrees per second.
    image->GetTransform().SetLocalRotation(engine::math::Identity);
  }
  Frames(2);
  EXPECT_NEAR(spinner.images[0]->GetTransform().LocalEulerAngles().z, 25, 1e-3);
  EXPECT_NEAR(spinner.images[1]->GetTransform().LocalEulerAngles().z, 30, 1e-3);
}

TEST_F(ControlsWorld, PulsingTextFadesOutAndBackUntilHidden) {
  auto& text = engine::Object::Create("Hint")->AddComponent<engine::Text>();
  auto& pulse = text.GetObject().AddComponent<gameui::AlphaText>();
  pulse.text = &text;
  pulse.Show();
  Frames(3);
  EXPECT_NEAR(text.Color.a, 0.25f, 1e-4);  // Fading out over a second.
  Frames(4);
  EXPECT_GE(text.Color.a, 0.75f);  // Back in the second after.
  Frames(2);
  // Taken 2.25 s in, part of the way through the second fade-out, so a pulse that went on after
  // Hide would change it.
  const float held = text.Color.a;
  EXPECT_LT(held, 1);  // Out again.
  pulse.Hide();
  Frames(4);
  EXPECT_EQ(text.Color.a, held);
}

}  // namespace
