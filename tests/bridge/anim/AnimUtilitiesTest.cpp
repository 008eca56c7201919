#include <gtest/gtest.h>

#include "bridge/anim/AnimTween.h"
#include "bridge/anim/TapAnimTrigger.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace {

using namespace bridge;

TEST(AnimTweenTest, ASecondDoRestartsTheWaitSoTheAnimatorStaysOnUntilLaterEnd) {
  engine::Runtime runtime;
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
  tween.Do();
  for (int i = 0; i < 9; ++i) runtime.Frame(0.1f);  // 1.0 s after the first call.
  EXPECT_TRUE(animator.Enabled());
  runtime.Frame(0.1f);
  runtime.Frame(0.01f);  // Just past 1.1 s.
  EXPECT_FALSE(animator.Enabled());
}

TEST(TapAnimTriggerTest, FindsTheAnimatorBelowItAndWarnsWhenNotSet) {
  engine::Runtime runtime;
  engine::LogCapture log;
  engine::Object* o = engine::Object::Create("button");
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
