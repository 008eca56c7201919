/*
 * Advances tweens in small time steps and checks the values they write, when they finish and which
 * callbacks run. The `tween::` calls start them and runtime.Frame moves them on. A Tween handle
 * speaks for one tween, while Tweener counts, finds and kills those of the current runtime, by
 * target where one is given. End values are compared exactly, values on the way with a tolerance.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "support/TestRuntime.h"

namespace {

using namespace engine;

constexpr float Dt = 0.1f;

struct TweenTest : ::testing::Test {
  testsupport::TestRuntime runtime;
  Object* object = Object::Create("box");
  Transform& transform = object->GetTransform();

  void Frames(int n) {
    for (int i = 0; i < n; ++i) runtime.Frame(Dt);
  }
};

TEST(EaseTest, EveryEaseStartsAtZeroAndEndsAtOne) {
  // Relies on the eases being numbered without gaps from 0 and on InOutBounce being the last; one
  // added after it would go untested.
  for (int e = 0; e <= static_cast<int>(Ease::InOutBounce); ++e) {
    SCOPED_TRACE(e);
    EXPECT_NEAR(Evaluate(static_cast<Ease>(e), 0), 0, 1e-6f);
    EXPECT_NEAR(Evaluate(static_cast<Ease>(e), 1), 1, 1e-6f);
  }
  EXPECT_FLOAT_EQ(Evaluate(Ease::Linear, 0.25f), 0.25f);
  // OutQuad is 1 - (1 - 0.5)^2 = 0.75, the mirror image of InQuad's 0.5^2 = 0.25.
  EXPECT_FLOAT_EQ(Evaluate(Ease::OutQuad, 0.5f), 0.75f);
  EXPECT_FLOAT_EQ(Evaluate(Ease::InQuad, 0.5f), 0.25f);
  EXPECT_GT(Evaluate(Ease::OutBack, 0.7f), 1);  // Overshoots before settling.
}

TEST_F(TweenTest, MovesWithTheDefaultEaseAndLandsExactlyWhenTimeIsUp) {
  tween::LocalMove(transform, {10, 0, 0}, 1.0f);
  Frames(5);
  EXPECT_NEAR(transform.LocalPosition().x, 10 * Evaluate(DefaultEase, 0.5f), 1e-4f);
  Frames(5);
  EXPECT_EQ(transform.LocalPosition(), Vec3(10, 0, 0));
  EXPECT_EQ(Tweener::ActiveCount(), 0);
}

TEST_F(TweenTest, StandsStillAtTimeScaleZeroUnlessUnscaled) {
  Object* other = Object::Create("other");
  Tween scaled = tween::Scale(transform, 2.0f, 1.0f).SetEase(Ease::Linear);
  tween::Scale(other->GetTransform(), 2.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(true);
  Frames(2);
  Time::SetScale(0);
  Frames(5);
  // The scaled tween has had two frames of 0.1 s, so 1 + 0.2; the unscaled one has had all seven,
  // so 1 + 0.7.
  EXPECT_NEAR(transform.LocalScale().x, 1.2f, 1e-4f);
  EXPECT_NEAR(other->GetTransform().LocalScale().x, 1.7f, 1e-4f);
  EXPECT_TRUE(scaled.IsActive());
  Time::SetScale(1);
  // With the two frames before the pause these make up the full second.
  Frames(8);
  EXPECT_EQ(transform.LocalScale(), Vec3(2));
}

TEST_F(TweenTest, CompletionRunsOnceAfterTheFinalValue) {
  std::vector<float> seen;
  Tween t = tween::To([&] { return transform.LocalScale().x; },
                      [&](float v) { transform.SetLocalScale(Vec3(v)); }, 3.0f, 0.3f, object)
                .OnComplete([&] { seen.push_back(transform.LocalScale().x); });
  // Far more than the three frames the tween needs, so a completion that ran again later would
  // show up in `seen`.
  Frames(10);
  EXPECT_EQ(seen, std::vector<float>{3.0f});
  EXPECT_FALSE(t.IsActive());
  t.Kill(true);  // A finished handle does nothing.
  EXPECT_EQ(seen.size(), 1u);
}

TEST_F(TweenTest, KillByTargetSkipsCallbacksUnlessCompleting) {
  int calls = 0;
  Tween a = tween::Move(transform, {5, 0, 0}, 1.0f).OnComplete([&] { ++calls; });
  Tween b = tween::Scale(transform, 4.0f, 1.0f).OnComplete([&] { ++calls; });
  Object* other = Object::Create("other");
  Tween c = tween::Scale(other->GetTransform(), 4.0f, 1.0f);
  // The third tween on this target, tied to it by the transform's address alone, where the kill
  // below names the object.
  tween::To([] { return 0.0f; }, [](float) {}, 1.0f, 1.0f, &transform);
  Frames(2);
  EXPECT_EQ(Tweener::Kill(object), 3);  // The object and its transform name the same tweens.
  EXPECT_FALSE(a.IsActive() || b.IsActive());
  EXPECT_TRUE(c.IsActive());
  EXPECT_EQ(calls, 0);
  Vec3 held = transform.LocalScale();
  Frames(2);
  EXPECT_EQ(transform.LocalScale(), held);

  int done = 0;
  tween::Scale(transform, 4.0f, 1.0f).OnComplete([&] { ++done; });
  // Passing true puts the end value in place and runs the callback before Kill returns, with no
  // frame in between.
  EXPECT_EQ(Tweener::Kill(&transform, true), 1);
  EXPECT_EQ(transform.LocalScale(), Vec3(4));
  EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, TweenOnADestroyedObjectStopsQuietly) {
  LogCapture log;
  int calls = 0;
  Tween t = tween::Move(transform, {5, 0, 0}, 1.0f).OnComplete([&] { ++calls; });
  Frames(1);
  Destroy(object);
  // Twice the length of the tween, so one that had survived its target would have completed and
  // counted a call by now.
  Frames(20);
  EXPECT_FALSE(t.IsActive());
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(TweenTest, DelayYoyoLoopsAndPunchEndWhereTheyShould) {
  Tween delayed = tween::LocalMove(transform, {1, 0, 0}, 0.5f).SetDelay(0.3f);
  // 0.2 s is still inside the 0.3 s delay. The six frames that follow bring the total to 0.8 s,
  // which is the delay plus the duration.
  Frames(2);
  EXPECT_EQ(transform.LocalPosition().x, 0);
  Frames(6);
  EXPECT_EQ(transform.LocalPosition().x, 1);
  EXPECT_FALSE(delayed.IsActive());

  int loops = 0;
  // Each loop takes 0.2 s, one out and one back: at 0.3 s the scale is between 2 and 1, at 0.4 s
  // it is 1 again. The completion belongs to the whole tween, not to each loop.
  tween::Scale(transform, 2.0f, 0.2f).SetLoops(2, true).OnComplete([&] { ++loops; });
  Frames(3);
  EXPECT_GT(transform.LocalScale().x, 1.0f);  // On the way back.
  Frames(1);
  EXPECT_EQ(transform.LocalScale(), Vec3(1));
  EXPECT_EQ(loops, 1);

  float highest = 0;
  tween::PunchPosition(transform, {0, 0.5f, 0}, 1.0f, 10, 1);
  // Finer steps through the first 0.25 s, to catch the swing near its height. The ten normal
  // frames afterwards pass the end at 1 s, and the punch must leave the position where it began,
  // at x = 1.
  for (int i = 0; i < 10; ++i) {
    runtime.Frame(0.025f);
    highest = std::max(highest, transform.LocalPosition().y);
  }
  EXPECT_GT(highest, 0.2f);
  Frames(10);
  EXPECT_EQ(transform.LocalPosition(), Vec3(1, 0, 0));
}

TEST_F(TweenTest, CallbackMayStartTheNextTweenOnTheSameTarget) {
  // The callback runs during the tween update, which therefore has to cope with a tween being
  // added from inside it.
  tween::Scale(transform, 0.5f, 0.2f).OnComplete([&] { tween::Scale(transform, 1.0f, 0.2f); });
  Frames(2);
  EXPECT_EQ(transform.LocalScale(), Vec3(0.5f));
  EXPECT_TRUE(Tweener::IsTweening(object));
  Frames(2);
  EXPECT_EQ(transform.LocalScale(), Vec3(1));
}

TEST(TweenRuntimeTest, TweensBelongToTheirRuntime) {
  Tween old;
  {
    testsupport::TestRuntime runtime;
    old = tween::To([] { return 0.0f; }, [](float) {}, 1.0f, 5.0f);
    runtime.Frame(0.1f);
    EXPECT_EQ(Tweener::ActiveCount(), 1);
  }
  EXPECT_FALSE(old.IsActive());  // A handle outliving its runtime names nothing.
  old.Kill(true);
  // The first tween had 4.9 s left when its runtime went, so anything carried over between
  // runtimes would be counted here.
  testsupport::TestRuntime next;
  EXPECT_EQ(Tweener::ActiveCount(), 0);
  float value = 0;
  tween::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.1f);
  next.Frame(0.1f);
  EXPECT_EQ(value, 1.0f);
}

}  // namespace
