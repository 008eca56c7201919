/*
 * Runs the tween, tap trigger and tap effect components in a simulated runtime and checks what
 * they leave on scene objects. Frames with a chosen delta replace real time, so the tween's
 * switch-off can be pinned to a moment. The tap test fills the global input state before calling
 * the handler, because the event it passes is empty and carries no tap position.
 */
#include <gtest/gtest.h>

#include "bridge/anim/AnimTween.h"
#include "bridge/anim/TapAnimTrigger.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "support/GameRuntime.h"

namespace {

using namespace bridge;

TEST(AnimTweenTest, ASecondDoRestartsTheWaitSoTheAnimatorStaysOnUntilLaterEnd) {
  testsupport::GameRuntime runtime;
  engine::Object* o = engine::Object::Create("tween");
  auto& animator = o->AddComponent<engine::Animator>();
  animator.SetEnabled(false);
  auto& tween = o->AddComponent<AnimTween>();
  tween._animator = &animator;
  tween._animKey = "Pop";
  tween._endTime = 1;
  tween.Do();
  EXPECT_TRUE(animator.Enabled());
  runtime.Frame(0.1f);
  // This call comes at 0.1 s, so with an _endTime of 1 the switch-off moves from 1.0 s to 1.1 s.
  tween.Do();
  for (int i = 0; i < 9; ++i) runtime.Frame(0.1f);  // 1.0 s after the first call.
  EXPECT_TRUE(animator.Enabled());
  runtime.Frame(0.1f);
  // Ten float steps of 0.1 can add up to slightly less than 1, so a small extra step makes sure
  // the end is passed.
  runtime.Frame(0.01f);  // Just past 1.1 s.
  EXPECT_FALSE(animator.Enabled());
}

TEST(TapAnimTriggerTest, FindsTheAnimatorBelowItAndWarnsWhenNotSet) {
  testsupport::GameRuntime runtime;
  engine::LogCapture log;
  engine::Object* o = engine::Object::Create("button");
  // Kept inactive until the child and its animator are in place, so that the trigger wakes with
  // something to find.
  o->SetActive(false);
  engine::Object* child = engine::Object::Create("art");
  child->SetParent(o);
  auto& animator = child->AddComponent<engine::Animator>();
  auto& trigger = o->AddComponent<TapAnimTrigger>();
  o->SetActive(true);
  EXPECT_EQ(trigger._animator.Get(), &animator);
  EXPECT_TRUE(log.Contains("Animator not set"));
}

}  // namespace

#include "bridge/anim/TapFX.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/ui/PointerEventData.h"

namespace {

TEST(TapFXTest, SpawnsTheEffectWhereTheTapMeetsTheSceneAndNothingOnEmptySky) {
  testsupport::GameRuntime runtime;
  engine::Object::Create("camera")->AddComponent<engine::Camera>();
  engine::Object* wall = engine::Object::Create("wall");
  wall->GetTransform().SetPosition({0, 0, 5});
  wall->AddComponent<engine::BoxCollider>().Size = {2, 2, 0.2f};
  engine::Object* effect = engine::Object::Create("poof");
  effect->SetActive(false);
  engine::Object* button = engine::Object::Create("tap area");
  auto& fx = button->AddComponent<TapFX>();
  fx.Effect = effect;
  auto tapAt = [&](float x, float y) {
    engine::Input::BeginFrame();
    engine::InputEvent down;
    down.Type = engine::InputEventType::PointerDown;
    down.Position = {x, y};
    engine::Input::Apply(down);
    fx.OnPointerDown(engine::PointerEventData{});
  };
  auto count = [&] {
    int n = 0;
    for (const auto& root : runtime.Scenes().ActiveScene()->Roots()) n += root->Name() == "poof";
    return n;
  };
  tapAt(10, 950);  // Sky.
  // The one match is the inactive template, itself a root with that name.
  EXPECT_EQ(count(), 1);
  tapAt(270, 480);  // The middle of the screen, straight at the wall.
  ASSERT_EQ(count(), 2);
  engine::Object* spawned = runtime.Scenes().ActiveScene()->Roots().back().get();
  // The wall is centred at z 5 and is 0.2 deep, so its near face lies at 5 - 0.1 = 4.9.
  EXPECT_NEAR(spawned->GetTransform().Position().z, 4.9f, 1e-3);
}

}  // namespace
