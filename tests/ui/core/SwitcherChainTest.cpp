/*
 * Steps screens through their chains of switchers and checks when each one hands over to the next.
 * A request or a direct Show starts the chain, timed switchers hold it for some frames, and
 * TestRecorder entries write to the shared Journal when the chain reaches them. An entry is the
 * recorder's label, a plus for show or a minus for hide, and its place in the chain counted from
 * zero. Each Frame advances time by 0.125 s, so the frame counts in the tests are durations.
 */
#include <nlohmann/json.hpp>

#include "ScreenFixture.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/reflect/FieldJson.h"

namespace screentest {
namespace {

using namespace UICoreECS;
using Strings = std::vector<std::string>;

// The constructor already runs one frame, so every test here starts with the screen shown and its
// slide at the beginning. The raw pointers stay usable across hide and show because the same
// screen instance is reused.
struct SlideScreen : ScreensWorld {
  SlideScreen() {
    Request(RoundCompletedScreens::GiftBox);
    Frame();
    screen = Screen(Layers::RoundCompletedSequence, RoundCompletedScreens::GiftBox)->Screen.Get();
    panel = &screen->GetObject().FindChild("Panel")->GetTransform();
  }
  float PanelY() const { return panel->Position().y; }

  ECSUIScreen* screen = nullptr;
  engine::Transform* panel = nullptr;
};

TEST_F(SlideScreen, ShowChainRelaysThroughTheSlideAndTheScaledWait) {
  // Shown in frame 1 (t = 0.125): the slide starts at the hide anchor and takes 0.5 s.
  EXPECT_EQ(Journal(), Strings{"a+0"});
  EXPECT_FLOAT_EQ(PanelY(), -800);
  // The lock is held for as long as the chain is running and is released when the last switcher
  // has been reached.
  EXPECT_NE(screen->LockHolder(), nullptr);
  Frame(2);
  // Two frames are 0.25 s, half of the 0.5 s slide, so the panel is halfway from -800 to 0.
  EXPECT_FLOAT_EQ(PanelY(), -400);
  Frame(2);  // t = 0.625: the slide lands and the 0.25 s wait starts.
  EXPECT_FLOAT_EQ(PanelY(), 0);
  EXPECT_EQ(Journal(), Strings{"a+0"});
  // Game time stands still at time scale 0, and so does the wait.
  engine::Time::SetScale(0);
  Frame(4);
  EXPECT_EQ(Journal(), Strings{"a+0"});
  engine::Time::SetScale(1);
  // The wait needs 0.25 s of game time, which is two frames; the four frames at scale 0 added
  // nothing, so the first frame here must still find it waiting.
  Frame();
  EXPECT_EQ(Journal(), Strings{"a+0"});
  Frame();
  EXPECT_EQ(Journal(), (Strings{"a+0", "b+3"}));
  EXPECT_EQ(screen->LockHolder(), nullptr);
}

TEST_F(SlideScreen, ShowingDuringTheHideSlideStopsItAndRestartsFromTheHideAnchor) {
  // Four frames finish the slide and two more the wait, so the show chain is complete before the
  // journal is cleared.
  Frame(6);
  Journal().clear();
  RequestHide(world, Layers::RoundCompletedSequence);
  Frame(3);  // Hide served at t = 0.875, now 0.25 s into its slide.
  EXPECT_FLOAT_EQ(PanelY(), -400);
  Request(RoundCompletedScreens::GiftBox);
  // The show does not continue from -400, where the hide slide was stopped; the panel jumps back
  // to the anchor and the whole chain runs again.
  Frame();
  EXPECT_FLOAT_EQ(PanelY(), -800);
  Frame(10);
  EXPECT_FLOAT_EQ(PanelY(), 0);
  // The interrupted hide chain never reached its second switcher.
  EXPECT_EQ(Journal(), (Strings{"a+0", "b+3"}));

  Journal().clear();
  RequestHide(world, Layers::RoundCompletedSequence);
  // One frame serves the hide and four cover its 0.5 s slide; the recorder follows in the frame in
  // which the slide lands.
  Frame(5);
  EXPECT_FLOAT_EQ(PanelY(), -800);
  EXPECT_EQ(Journal(), Strings{"h-1"});
}

TEST_F(ScreensWorld, WithoutAHideChainOnlyTheFirstShowSwitcherHides) {
  Request(RoundCompletedScreens::Chests);
  Frame();
  RequestHide(world, Layers::RoundCompletedSequence);
  Frame();
  // y, second in the show chain, gets no hide call, so whatever it did on show is not undone by
  // hiding.
  EXPECT_EQ(Journal(), (Strings{"x+0", "y+1", "x-0"}));
}

TEST_F(ScreensWorld, AnimationSwitcherPlaysHoldsTheLastFrameThenRelays) {
  Request(TutorialScreens::AimingTutorial);
  Frame();
  engine::Object* body = ScreenObject(Layers::TutorialLayer, 0)->FindChild("Body");
  auto* anim = body->GetComponent<engine::Animator>();
  EXPECT_TRUE(anim->Enabled());
  EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("In"));
  Frame(4);  // t = 0.625: the 0.5 s are over, the last frame is shown.
  EXPECT_TRUE(Journal().empty());
  EXPECT_FLOAT_EQ(body->GetTransform().LocalScale().x, 1);
  // The relay comes one frame after the animation has run out, and the animator is switched off
  // with it.
  Frame();
  EXPECT_FALSE(anim->Enabled());
  EXPECT_EQ(Journal(), Strings{"done+1"});

  RequestHide(world, Layers::TutorialLayer);
  Frame();
  EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Out"));
  Frame(3);
  EXPECT_FLOAT_EQ(body->GetTransform().LocalScale().x, 0);
  EXPECT_EQ(Journal(), (Strings{"done+1", "done-1"}));
}

TEST_F(ScreensWorld, AnimationSwitcherWithoutAHideAnimationHidesAtOnce) {
  RequestScreen(world, static_cast<int32_t>(Layers::TutorialLayer), 1);
  Frame(6);
  auto* anim =
      ScreenObject(Layers::TutorialLayer, 1)->FindChild("Body")->GetComponent<engine::Animator>();
  RequestHide(world, Layers::TutorialLayer);
  // With nothing to play, the hide passes on to the recorder within the frame that serves it.
  Frame();
  EXPECT_EQ(Journal(), (Strings{"done+1", "done-1"}));
  EXPECT_FALSE(anim->Enabled());
}

// A screen built in code with one sleep before a recorder.
struct SleepCase {
  bool unscaled;
  float scale;
  bool relays;
};

class SleepTest : public ScreensWorld, public ::testing::WithParamInterface<SleepCase> {};

TEST_P(SleepTest, WaitsInRealOrGameTime) {
  const SleepCase c = GetParam();
  engine::Object* o = engine::Object::Create("Sleepy");
  auto& sleeper = o->AddComponent<SleepSwithcer>();
  engine::ReadError error;
  // The field is set through its reflected name, the same way stored data would supply it.
  ASSERT_TRUE(engine::ReadFields(engine::FieldsOf<SleepSwithcer>(), &sleeper,
                                 nlohmann::json{{"_unscaledTime", c.unscaled}}, "", nullptr,
                                 error));
  auto& recorder = o->AddComponent<TestRecorder>();
  recorder.Label = "r";
  auto& screen = o->AddComponent<ECSUIScreen>();
  screen.ShowSwitchersChain() = {&sleeper, &recorder};
  screen.Init(world, world.NewEntity(), 0, 0);
  engine::Time::SetScale(c.scale);
  screen.Show();
  // Three frames make 0.375 s, short of the wait; the fourth reaches 0.5 s exactly.
  Frame(3);
  EXPECT_TRUE(Journal().empty());
  Frame();  // 0.5 s, the default.
  EXPECT_EQ(Journal().size(), c.relays ? 1u : 0u);
}

TEST_F(ScreensWorld, ATimedStepThatCannotRunOnAnInactiveObjectIsSkipped) {
  engine::Object* o = engine::Object::Create("Asleep");
  o->SetActive(false);
  auto& sleeper = o->AddComponent<SleepSwithcer>();
  auto& recorder = o->AddComponent<TestRecorder>();
  recorder.Label = "r";
  auto& screen = o->AddComponent<ECSUIScreen>();
  screen.ShowSwitchersChain() = {&sleeper, &recorder};
  screen.Init(world, world.NewEntity(), 0, 0);
  engine::LogCapture log;
  screen.Show();
  // No frame has run: the sleep cannot start its routine, so Show carries on to the recorder at
  // once instead of leaving the chain stuck.
  EXPECT_EQ(Journal(), Strings{"r+1"});
  EXPECT_EQ(log.Count("Routine not started: 'Asleep' is inactive"), 1);
}

// At time scale 0 the unscaled sleep still ends while the scaled one never does; at scale 1 the
// scaled sleep ends as well.
INSTANTIATE_TEST_SUITE_P(Sleep, SleepTest,
                         ::testing::Values(SleepCase{true, 0, true}, SleepCase{false, 0, false},
                                           SleepCase{false, 1, true}));

}  // namespace
}  // namespace screentest
