/*
 * Drives coroutines through a real Runtime in steps of 0.1 s and checks when each one resumes, by
 * the lines it has logged or the ticks it has counted. StartRoutine runs a routine up to its first
 * wait before it returns; from there the tests move it on with Frames and compare again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/routines/Routine.h"
#include "engine/routines/RoutineScheduler.h"

namespace {

using namespace engine;

class Host : public Behaviour {};

struct Fixture : ::testing::Test {
  Runtime runtime;
  std::vector<std::string> log;
  // Initialised after `runtime`, in the order of declaration, so the object is created while a
  // Runtime exists.
  Host& host = Object::Create("host")->AddComponent<Host>();

  void Frames(int n) {
    for (int i = 0; i < n; ++i) runtime.Frame(0.1f);
  }
};

Routine Steps(std::vector<std::string>& log) {
  log.push_back("start");
  co_await NextFrame();
  log.push_back("next");
  co_await WaitForSeconds(0.25f);
  log.push_back("waited");
  co_await EndOfFrame();
  log.push_back("end");
}

TEST_F(Fixture, RunsToFirstWaitAtOnceThenResumesByFrameAndTime) {
  host.StartRoutine(Steps(log));
  EXPECT_EQ(log, (std::vector<std::string>{"start"}));
  Frames(1);
  EXPECT_EQ(log.back(), "next");
  Frames(2);  // 0.2 s of 0.25.
  EXPECT_EQ(log.back(), "next");
  // The third step makes 0.3 s and passes the 0.25 s. EndOfFrame then resumes within that same
  // frame, so "end" is logged along with "waited".
  Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"start", "next", "waited", "end"}));
}

Routine Wait(std::vector<std::string>& log, float s, bool realtime) {
  if (realtime)
    co_await WaitForSecondsRealtime(s);
  else
    co_await WaitForSeconds(s);
  log.push_back(realtime ? "real" : "scaled");
}

TEST_F(Fixture, ScaledWaitsStandStillAtTimeScaleZeroUnscaledDoNot) {
  host.StartRoutine(Wait(log, 0.3f, false));
  host.StartRoutine(Wait(log, 0.3f, true));
  // Set once both routines are waiting, so the scaled one gains nothing from the next five frames
  // while the other passes its 0.3 s.
  Time::SetScale(0);
  Frames(5);
  EXPECT_EQ(log, (std::vector<std::string>{"real"}));
  Time::SetScale(1);
  Frames(3);
  EXPECT_EQ(log, (std::vector<std::string>{"real", "scaled"}));
}

Routine Child(std::vector<std::string>& log) {
  log.push_back("child");
  co_await NextFrame();
  log.push_back("child done");
}

// `flag` and `log` are references kept across the waits, so the caller's variables must live as
// long as the routine.
Routine Parent(std::vector<std::string>& log, bool& flag) {
  co_await Child(log);
  log.push_back("parent");
  co_await WaitUntil([&flag] { return flag; });
  log.push_back("flag");
}

TEST_F(Fixture, NestedRoutinesAndConditions) {
  bool flag = false;
  host.StartRoutine(Parent(log, flag));
  EXPECT_EQ(log, (std::vector<std::string>{"child"}));
  // The child needs one of these frames; the others show that the parent keeps waiting while the
  // flag is false.
  Frames(3);
  EXPECT_EQ(log, (std::vector<std::string>{"child", "child done", "parent"}));
  flag = true;
  Frames(1);
  EXPECT_EQ(log.back(), "flag");
}

Routine Forever(int& ticks) {
  for (;;) {
    ++ticks;
    co_await NextFrame();
  }
}

TEST_F(Fixture, StopsWithItsBehaviourAndOnDeactivationAndOnRequest) {
  int a = 0, b = 0, c = 0;
  RoutineId id = host.StartRoutine(Forever(a));
  Host& other = Object::Create("other")->AddComponent<Host>();
  other.StartRoutine(Forever(b));
  Host& third = Object::Create("third")->AddComponent<Host>();
  third.StartRoutine(Forever(c));
  Frames(2);
  host.StopRoutine(id);
  other.GetObject().SetActive(false);
  Destroy(&third.GetObject());
  Frames(3);
  // One tick on starting and one for each of the two frames before the stop. The third host gets
  // one frame more, hence 4.
  EXPECT_EQ(a, 3);
  EXPECT_EQ(b, 3);
  EXPECT_EQ(c, 4);  // Destruction takes effect at the end of the frame.
  EXPECT_EQ(runtime.Routines().Count(), 0);
}

Routine Throws() {
  co_await NextFrame();
  throw std::runtime_error("boom");
}

TEST_F(Fixture, AnErrorInsideARoutineIsLoggedAndStopsOnlyThatRoutine) {
  LogCapture capture;
  int ticks = 0;
  host.StartRoutine(Throws());
  host.StartRoutine(Forever(ticks));
  Frames(2);
  EXPECT_TRUE(capture.Contains("Routine stopped by an error: boom"));
  // One tick on starting and two from the frames: the throw in the first frame does not cost this
  // routine the second.
  EXPECT_EQ(ticks, 3);
}

}  // namespace
