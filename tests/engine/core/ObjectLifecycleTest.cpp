/*
 * Checks the order of lifecycle callbacks, then transforms, errors thrown from callbacks, and the
 * random generator. Recorder adds a tagged entry for each callback to the list behind g_calls,
 * which LifecycleTest points at its own vector for the length of a test. Tests run single frames,
 * clear the list when earlier calls no longer matter, and compare what was added.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace {

using engine::Behaviour;
using engine::Object;
using engine::Runtime;

// Null outside a running LifecycleTest, and Say then records nothing. TearDown resets it before
// the fixture's members are destroyed, so callbacks made while the Runtime goes away are dropped.
std::vector<std::string>* g_calls;

class Recorder : public Behaviour {
 public:
  std::string Tag = "r";
  void Awake() override { Say("Awake"); }
  void OnEnable() override { Say("OnEnable"); }
  void Start() override { Say("Start"); }
  void Update() override { Say("Update"); }
  void LateUpdate() override { Say("LateUpdate"); }
  void OnDisable() override { Say("OnDisable"); }
  void OnDestroy() override { Say("OnDestroy"); }
  void OnApplicationPause(bool p) override { Say(p ? "Pause" : "Resume"); }
  void OnApplicationQuit() override { Say("Quit"); }
  void Say(const char* what) {
    if (g_calls) g_calls->push_back(Tag + ":" + what);
  }
};

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { g_calls = &calls; }
  void TearDown() override { g_calls = nullptr; }
  std::vector<std::string> calls;
  // Declared after calls, so it is destroyed first.
  Runtime runtime;
};

TEST_F(LifecycleTest, AddingToActiveObjectAwakesAndEnablesAtOnceThenStartsBeforeFirstUpdate) {
  Object* o = Object::Create("o");
  o->AddComponent<Recorder>();
  EXPECT_EQ(calls, (std::vector<std::string>{"r:Awake", "r:OnEnable"}));
  runtime.Frame();
  EXPECT_EQ(calls, (std::vector<std::string>{"r:Awake", "r:OnEnable", "r:Start", "r:Update",
                                             "r:LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectDefersAwakeUntilActivated) {
  Object* o = Object::Create("o");
  o->SetActive(false);
  o->AddComponent<Recorder>();
  runtime.Frame();
  EXPECT_TRUE(calls.empty());
  // The callbacks run inside SetActive itself, with no frame needed. Start is still to come, since
  // it waits for a frame.
  o->SetActive(true);
  EXPECT_EQ(calls, (std::vector<std::string>{"r:Awake", "r:OnEnable"}));
}

TEST_F(LifecycleTest, ParentDeactivationDisablesChildrenAndDestroyIsDeferred) {
  Object* parent = Object::Create("p");
  Object* child = Object::Create("c");
  child->SetParent(parent);
  auto& rec = child->AddComponent<Recorder>();
  // A Ref turns false once its target is destroyed, so it can be tested when the plain reference
  // rec would dangle.
  engine::Ref<Recorder> ref(&rec);
  runtime.Frame();
  calls.clear();
  // Only the parent is switched off; the child's behaviour is disabled through the hierarchy.
  parent->SetActive(false);
  EXPECT_EQ(calls, (std::vector<std::string>{"r:OnDisable"}));
  EXPECT_FALSE(child->ActiveInHierarchy());
  engine::Destroy(parent);
  EXPECT_TRUE(ref);  // Still alive until the end of the frame.
  runtime.Frame();
  EXPECT_FALSE(ref);
  EXPECT_EQ(calls.back(), "r:OnDestroy");
}

TEST_F(LifecycleTest, DisabledBehaviourGetsNoUpdatesButStaysAwake) {
  Object* o = Object::Create("o");
  auto& rec = o->AddComponent<Recorder>();
  runtime.Frame();
  rec.SetEnabled(false);
  // Cleared after SetEnabled, so the OnDisable it causes is not counted as a call from the frame.
  calls.clear();
  runtime.Frame();
  EXPECT_TRUE(calls.empty());
  rec.SetEnabled(true);
  runtime.Frame();
  // Start is missing on purpose: it ran in the first frame and does not run again when the
  // behaviour is enabled again.
  EXPECT_EQ(calls, (std::vector<std::string>{"r:OnEnable", "r:Update", "r:LateUpdate"}));
}

TEST_F(LifecycleTest, ApplicationEventsReachLiveBehavioursAndSceneLoadTearsDownOldScene) {
  runtime.Scenes().SetBuildList({{"a", ""}, {"b", ""}});
  runtime.Scenes().LoadScene(0);
  runtime.Frame();
  Object* o = Object::Create("o");
  o->AddComponent<Recorder>();
  Object* kept = Object::Create("kept");
  // Awake and OnEnable have already run under the default tag by the time this sets it; the clear
  // below removes those entries.
  kept->AddComponent<Recorder>().Tag = "k";
  engine::DontDestroyOnLoad(kept);
  calls.clear();
  runtime.SendApplicationPause(true);
  // The order matters here: the behaviour created first hears of the pause first.
  EXPECT_EQ(calls, (std::vector<std::string>{"r:Pause", "k:Pause"}));
  calls.clear();
  runtime.Scenes().LoadScene(1);
  runtime.Frame();
  EXPECT_EQ(runtime.Scenes().ActiveScene()->BuildIndex(), 1);
  EXPECT_NE(std::find(calls.begin(), calls.end(), "r:OnDestroy"), calls.end());
  // Surviving the load means that no OnDestroy was recorded for the kept object, while the one in
  // the old scene got its own.
  EXPECT_EQ(std::find(calls.begin(), calls.end(), "k:OnDestroy"), calls.end());
  calls.clear();
  runtime.Shutdown();
  // Only the kept object is left by now, and Quit has to reach it before any other shutdown
  // callback.
  EXPECT_EQ(calls.front(), "k:Quit");
}

TEST(TransformTest, EulerRoundTripsAndFollowsZXYOrder) {
  using engine::Vec3;
  // The pitches stay away from 90 and 270, where yaw and roll turn about the same axis and the
  // angles are no longer unique. Results are expected between 0 and 360, so 350 must come back as
  // 350 and not as -10.
  struct Case {
    Vec3 euler;
  } cases[] = {{{10, 20, 30}}, {{350, 90.5f, 0}}, {{45, 0, 0}}, {{0, 270, 15}}};
  for (const auto& c : cases) {
    Vec3 back = engine::math::EulerAngles(engine::math::Euler(c.euler));
    EXPECT_NEAR(back.x, c.euler.x, 1e-3);
    EXPECT_NEAR(back.y, c.euler.y, 1e-3);
    EXPECT_NEAR(back.z, c.euler.z, 1e-3);
  }
  // Yaw +90 turns forward to +X; pitch +90 turns forward down (left-handed, Y up).
  Vec3 f = engine::math::Euler(0, 90, 0) * engine::math::Forward;
  EXPECT_NEAR(f.x, 1, 1e-5);
  Vec3 d = engine::math::Euler(90, 0, 0) * engine::math::Forward;
  EXPECT_NEAR(d.y, -1, 1e-5);
}

TEST(TransformTest, ReparentingKeepsWorldPose) {
  Runtime runtime;
  Object* parent = Object::Create("p");
  parent->GetTransform().SetPosition({1, 2, 3});
  parent->GetTransform().SetEulerAngles({0, 90, 0});
  parent->GetTransform().SetLocalScale({2, 2, 2});
  Object* child = Object::Create("c");
  child->GetTransform().SetPosition({5, 0, 0});
  // Without a second argument, SetParent keeps the world pose and works out new local values from
  // the parent's position, rotation and scale.
  child->SetParent(parent);
  auto p = child->GetTransform().Position();
  EXPECT_NEAR(p.x, 5, 1e-4);
  EXPECT_NEAR(p.y, 0, 1e-4);
  EXPECT_NEAR(p.z, 0, 1e-4);
  // Under a parent scaled by 2, the child's local scale has to become 0.5 for its world scale to
  // remain 1.
  EXPECT_NEAR(child->GetTransform().LossyScale().x, 1, 1e-4);
}

}  // namespace

namespace {

class Thrower : public engine::Behaviour {
 public:
  int Updates = 0;
  void Awake() override { throw std::runtime_error("awake broke"); }
  // Counts before it throws, so Updates shows how often the method was entered although no call
  // returns normally.
  void Update() override {
    ++Updates;
    throw std::logic_error("update broke");
  }
};

TEST(CallbackErrorTest, AnExceptionInACallbackIsLoggedAndTheFrameGoesOn) {
  engine::Runtime runtime;
  // Must exist before AddComponent, because Awake runs, and throws, inside that call.
  engine::LogCapture capture;
  auto& t = engine::Object::Create("bad")->AddComponent<Thrower>();
  runtime.Frame();
  runtime.Frame();
  // Neither the failed Awake nor the first failed Update switches the behaviour off: two frames
  // give two calls.
  EXPECT_EQ(t.Updates, 2);
  EXPECT_TRUE(capture.Contains("Thrower.Awake on 'bad' failed: awake broke"));
  EXPECT_EQ(capture.Count("Thrower.Update on 'bad' failed: update broke"), 2);
}

}  // namespace

#include "engine/core/Random.h"

namespace {

TEST(RandomTest, IntegerRangesExcludeTheMaximumFloatRangesIncludeBothEnds) {
  engine::Rng rng(7);
  // The bounds checks alone would pass if an end value never came up. These flags show that both 3
  // and 5 are drawn; with three possible values, 10000 draws make a miss practically impossible.
  bool sawMin = false, sawMaxMinusOne = false;
  for (int i = 0; i < 10000; ++i) {
    int v = rng.Range(3, 6);
    ASSERT_GE(v, 3);
    ASSERT_LT(v, 6);
    sawMin |= v == 3;
    sawMaxMinusOne |= v == 5;
    float f = rng.Range(-1.0f, 1.0f);
    ASSERT_GE(f, -1.0f);
    ASSERT_LE(f, 1.0f);
  }
  EXPECT_TRUE(sawMin && sawMaxMinusOne);
  // An empty range gives back its minimum.
  EXPECT_EQ(rng.Range(4, 4), 4);
  // Two generators with the same seed must produce the same sequence, so a run can be repeated
  // from its seed.
  engine::Rng a(99), b(99);
  for (int i = 0; i < 100; ++i) ASSERT_EQ(a.NextU32(), b.NextU32());
}

}  // namespace
