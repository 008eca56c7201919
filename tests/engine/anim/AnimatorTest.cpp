/*
 * Drives Animator components through controllers loaded from JSON, then checks state, pose and log
 * output after a known number of frames. The fixture puts one cached controller on an object with
 * a Lid child; tests set parameters or call Play, run frames of 0.1 s and read the result from the
 * transforms and the state info. The frame after Play shows the requested time without advancing
 * it, so n frames move a state on by (n - 1) x 0.1 s x speed.
 */
#include <vector>

#include "AnimFixture.h"
#include "engine/anim/AnimationEvents.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace {

using namespace engine;

class ChestTest : public animtest::AnimTest {
 protected:
  void SetUp() override {
    // Registers the animation types, which has to happen before the controller is loaded.
    AnimTest::SetUp();
    controller = Load<AnimatorController>("animators/chest.json");
    animator = Make("Chest");
  }
  // Can be called again for a second animator: both share the controller asset, but each keeps its
  // own state and time.
  Animator* Make(const std::string& name) {
    Object* o = WithChild(name, "Lid");
    auto& a = o->AddComponent<Animator>();
    a.SetController(controller);
    return &a;
  }
  Transform& Root() { return animator->GetTransform(); }
  Transform& Lid() { return animator->GetObject().FindChild("Lid")->GetTransform(); }
  std::string_view State() { return animator->GetCurrentAnimatorStateInfo().Name; }

  std::shared_ptr<AnimatorController> controller;
  // Not owned: the component belongs to the object that Make created.
  Animator* animator = nullptr;
};

TEST_F(ChestTest, TriggerOpensThenExitTimeFadesBackToIdle) {
  Frames(1);
  EXPECT_EQ(State(), "Idle");
  animator->SetTrigger("Open");
  Frames(1);
  EXPECT_EQ(State(), "Open");
  EXPECT_FALSE(animator->GetBool("Open"));  // The transition used the trigger up.
  // Open lasts 1 s, so five more frames reach its middle: half of the root's final height of 2.
  Frames(5);
  EXPECT_NEAR(Lid().LocalEulerAngles().x, 45, 1e-3f);
  EXPECT_NEAR(Root().LocalPosition().y, 1, 1e-5f);
  // Open is now at 1.1 s, past its end, so the fade back to Idle has begun.
  Frames(6);
  EXPECT_TRUE(animator->IsInTransition());
  EXPECT_LT(Root().LocalPosition().y, 2);  // Fading towards Idle's rest position.
  Frames(5);
  EXPECT_FALSE(animator->IsInTransition());
  EXPECT_EQ(State(), "Idle");
  EXPECT_NEAR(Root().LocalPosition().y, 0, 1e-5f);
}

// Unlike a trigger, a bool is not used up by the transition it allows, so Rattle lasts until the
// bool is cleared.
TEST_F(ChestTest, BoolHoldsAStateUntilCleared) {
  animator->SetBool("Locked", true);
  Frames(2);
  EXPECT_EQ(State(), "Rattle");
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo().Length, 0.5f);  // No clip, speed 2.
  Frames(3);
  EXPECT_EQ(State(), "Rattle");
  animator->SetBool("Locked", false);
  Frames(1);
  EXPECT_EQ(State(), "Idle");
}

TEST_F(ChestTest, PlayJumpsToANormalisedTimeAndPlaysOnFromThere) {
  LogCapture log;
  animator->Play("Open", -1, 0.5f);
  Frames(1);
  EXPECT_EQ(Root().LocalPosition().y, 1.0f);
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo().NormalizedTime, 0.5f);
  Frames(1);
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().NormalizedTime, 0.6f, 1e-5f);
  animator->Play("Open", 0, 1);
  Frames(1);
  EXPECT_EQ(Root().LocalPosition().y, 2.0f);  // Its last frame, before the exit transition.
  animator->Play("Nope");
  EXPECT_TRUE(log.Contains("Animator on 'Chest': state 'Nope' could not be found"));
}

TEST_F(ChestTest, UnscaledAnimatorKeepsPlayingAtTimeScaleZero) {
  Animator* unscaled = Make("Clock");
  unscaled->UpdateMode = AnimatorUpdateMode::UnscaledTime;
  animator->Play("Open");
  unscaled->Play("Open");
  // The default mode gets no time at scale zero. The unscaled animator still advances in four of
  // the five frames, to 0.4, which puts its root at 2 x 0.4 = 0.8.
  Time::SetScale(0);
  Frames(5);
  EXPECT_EQ(animator->GetCurrentAnimatorStateInfo().NormalizedTime, 0);
  EXPECT_NEAR(unscaled->GetCurrentAnimatorStateInfo().NormalizedTime, 0.4f, 1e-5f);
  EXPECT_NEAR(unscaled->GetTransform().LocalPosition().y, 0.8f, 1e-5f);
}

TEST_F(ChestTest, ClipLengthsAndAnyStateIntegerCondition) {
  // No frame has run yet: setting the controller is enough to have a current state with a clip.
  EXPECT_FLOAT_EQ(animator->GetCurrentClipLength(), 2);  // Authored length of the loop.
  EXPECT_EQ(controller->AnimationClips().size(), 2u);
  EXPECT_EQ(animator->GetInteger("State"), -1);
  animator->SetInteger("State", 3);
  Frames(2);
  EXPECT_EQ(State(), "Open");
  EXPECT_FLOAT_EQ(animator->GetCurrentClipLength(), 1);  // From its last key.
}

TEST_F(ChestTest, DisablingStandsStillAndStartsOverUnlessKeepingState) {
  animator->Play("Open");
  Frames(4);
  float y = Root().LocalPosition().y;
  animator->SetEnabled(false);
  Frames(3);
  EXPECT_EQ(Root().LocalPosition().y, y);
  // No frame runs before the check, so enabling by itself returns the animator to its default
  // state.
  animator->SetEnabled(true);
  EXPECT_EQ(State(), "Idle");

  animator->KeepStateOnDisable = true;
  animator->Play("Open", 0, 0.5f);
  Frames(1);
  animator->SetEnabled(false);
  animator->SetEnabled(true);
  EXPECT_EQ(State(), "Open");
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo().NormalizedTime, 0.5f);
}

class Creaker : public Behaviour {
 public:
  // One entry per call, so an event delivered twice shows up as a second number.
  std::vector<int> Heard;
};

TEST_F(ChestTest, ClipEventsReachBehavioursOfTheAnimatedObjectOnce) {
  AnimationEvents::Register<Creaker>(
      "Creak", [](Creaker& c, const AnimationEvent& e) { c.Heard.push_back(e.IntParameter); });
  auto& creaker = animator->GetObject().AddComponent<Creaker>();
  animator->Play("Open");
  // Runs to 1.1 s, past the end of Open and into the fade, so a repeat during either would be
  // caught.
  Frames(12);
  EXPECT_EQ(creaker.Heard, std::vector<int>{7});
  // Handlers are registered through a static call rather than on the fixture, so the test removes
  // its own.
  AnimationEvents::Clear();
}

// Once per runtime: the next run (or test) hears about it again.
TEST(AnimationEventsTest, AnEventNobodyAnswersIsReportedOncePerRuntime) {
  AnimationEvent shout;
  shout.Function = "Shout";
  for (int run = 0; run < 2; ++run) {
    // Built inside the loop so that each pass has a new runtime, which makes the report due again.
    testsupport::TestRuntime runtime;
    Object* quiet = Object::Create("Quiet");
    LogCapture log;
    EXPECT_FALSE(AnimationEvents::Send(*quiet, shout));
    EXPECT_FALSE(AnimationEvents::Send(*quiet, shout));
    EXPECT_EQ(log.Count("Animation event 'Shout' on 'Quiet' has no receiver"), 1) << run;
  }
}

TEST_F(ChestTest, BrokenControllerIsReportedOnceAndLeftInert) {
  // Must exist before the load, because the four lines below are written while the file is read.
  LogCapture log;
  auto broken = Load<AnimatorController>("animators/broken.json");
  for (const char* line : {
           "animators/broken.json at /parameters/0/type: unknown type 'boolean', expected "
           "float, int, bool or trigger; using bool",
           "animators/broken.json at /layers/0/defaultState: no state 'Nowhere'; using the "
           "first state",
           "animators/broken.json at /layers/0/states/0/transitions/0/to: no state 'Missing'; "
           "the transition never fires",
           "animators/broken.json at /layers/0/states/0/transitions/1/conditions/0: no "
           "parameter 'Speed'; the condition never holds",
       })
    EXPECT_EQ(log.Count(line), 1) << line;
  animator->SetController(broken);
  // Go is true, yet A stays current: one transition has no target state and the other tests a
  // parameter that does not exist.
  animator->SetBool("Go", true);
  Frames(3);
  EXPECT_EQ(State(), "A");
  // The unknown type fell back to bool, so setting Go as a float is refused.
  animator->SetFloat("Go", 1);
  animator->SetBool("Nope", true);
  EXPECT_TRUE(log.Contains("Animator on 'Chest': cannot set float parameter 'Go', it is a bool"));
  EXPECT_TRUE(log.Contains("Animator on 'Chest': parameter 'Nope' does not exist"));
}

TEST_F(ChestTest, PrefabAnimatorReadsItsAuthoredFields) {
  auto prefab = Load<Prefab>("prefabs/chest.json");
  ASSERT_TRUE(prefab);
  auto* copy = Instantiate(*prefab)->GetComponent<Animator>();
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->Controller(), controller);  // The same cached asset.
  EXPECT_EQ(copy->UpdateMode, AnimatorUpdateMode::UnscaledTime);
  copy->Play("Open");
  // One frame shows the start and two advance it: 2 x 0.1 s x 2 = 0.4.
  Frames(3);
  EXPECT_NEAR(copy->GetCurrentAnimatorStateInfo().NormalizedTime, 0.4f, 1e-5f);  // Speed 2.
}

}  // namespace
