/*
 * Checks how the runner walks a round end sequence and how the next button drives it. One MoveNext
 * applies states in order until one of them asks to wait or the sequence ends, and the state id is
 * the index of the last state applied, -1 before the first. Scripted states write their index into
 * the fixture's journal, so its length and order show exactly what ran. SetTargetWorld,
 * SetSequence and ResetStateID come before the first MoveNext.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/roundend/NextSequenceStateButton.h"
#include "economy/roundend/RoundEndFixture.h"
#include "engine/ui/PointerEventData.h"

namespace roundendtest {
namespace {

constexpr const char* kNoSequence =
    "<color=darkblue>RoundEndSequencer.RoundEndSequenceRunner</color>: error, no sequence set";

struct WalkCase {
  const char* Name;
  const char* States;  // W: the state waits; anything else: it goes on.
  // Totals since the start of the walk, not the number applied by one call.
  std::vector<size_t> AppliedAfterEachCall;
  std::vector<bool> CompletedAfterEachCall;
};

class RunnerWalk : public RoundEndWorld, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(RunnerWalk, EachMoveNextAppliesUpToTheNextWaitingState) {
  const WalkCase& c = GetParam();
  runner->SetTargetWorld(world).SetSequence(Scripted(c.States)).ResetStateID();
  for (size_t call = 0; call < c.AppliedAfterEachCall.size(); ++call) {
    runner->MoveNext();
    EXPECT_EQ(journal.size(), c.AppliedAfterEachCall[call]) << "after call " << call;
    EXPECT_EQ(runner->IsCompleted(), c.CompletedAfterEachCall[call]) << "after call " << call;
    // With two states applied the id is 1; an empty sequence leaves it at -1.
    EXPECT_EQ(runner->GetStateID(), static_cast<int>(journal.size()) - 1);
  }
  for (size_t i = 0; i < journal.size(); ++i) EXPECT_EQ(journal[i], static_cast<int>(i));
  EXPECT_EQ(log.Lines().size(), 0u);
}

// In TwoWaits the first call applies states 0 and 1 and stops, the second applies 2 and 3, and the
// third finds nothing left. A walk is complete once its last state is applied, even if that state
// waits.
INSTANTIATE_TEST_SUITE_P(
    Sequences, RunnerWalk,
    ::testing::Values(WalkCase{"NoneWait", "---", {3, 3}, {true, true}},
                      WalkCase{"TwoWaits", "-W-W", {2, 4, 4}, {false, true, true}},
                      WalkCase{"LastGoesOnYetCompletes", "-W-", {2, 3, 3}, {false, true, true}},
                      WalkCase{"OnlyWaits", "WW", {1, 2, 2}, {false, true, true}},
                      WalkCase{"Empty", "", {0}, {true}}),
    [](const auto& p) { return std::string(p.param.Name); });

TEST_F(RoundEndWorld, ResetStartsTheWalkAgainAndForgetsShownRewards) {
  auto sequence = Scripted("WW");
  StartRun(sequence);
  // Set by hand because scripted states never touch it; StartRun has to clear it through
  // ResetStateID.
  runner->FastLastExecute = true;
  runner->MoveNext();
  ASSERT_TRUE(runner->IsCompleted());
  StartRun(sequence);
  EXPECT_FALSE(runner->FastLastExecute);
  EXPECT_EQ(runner->GetStateID(), 0);
  EXPECT_EQ(journal, (std::vector<int>{0, 1, 0}));
  // An id of -1 stands before the first state, so the next call applies state 0 again.
  runner->SetStateID(-1).MoveNext();
  EXPECT_EQ(journal, (std::vector<int>{0, 1, 0, 0}));
}

TEST_F(RoundEndWorld, WithoutASequenceTheRunnerReportsAndChangesNothing) {
  runner->SetTargetWorld(world);
  runner->MoveNext();
  EXPECT_FALSE(runner->IsCompleted());
  // One report comes from MoveNext and one from IsCompleted.
  EXPECT_EQ(log.Count(kNoSequence), 2);
  EXPECT_EQ(runner->GetStateID(), -1);
  // A group whose outcome has no sequence asset gives the same report.
  runner->SetSequence(nullptr).MoveNext();
  EXPECT_EQ(log.Count(kNoSequence), 3);
}

TEST_F(RoundEndWorld, InstallerBindsTheGroupAndAFreshRunner) {
  ASSERT_NE(runner, nullptr);
  ASSERT_TRUE(group);
  EXPECT_EQ(group->Key(), "config/roundend/sequences.json");
  EXPECT_EQ(runner->GetStateID(), -1);
  EXPECT_FALSE(runner->FastLastExecute);
  EXPECT_FALSE(runner->IsCompleted());  // No sequence yet.

  // This installer has no group set. It still binds an empty group, so code that looks one up
  // finds it, and a new runner takes the place of the fixture's.
  economy::RoundEndSequencerInstaller empty;
  empty.Install(*scene);
  auto fallback = scene->Component<economy::RoundEndSequencesGroup>();
  ASSERT_TRUE(fallback);
  EXPECT_FALSE(fallback->OnRegularRoundCompleted);
  EXPECT_NE(scene->Component<economy::RoundEndSequenceRunner>().get(), runner);
  EXPECT_EQ(log.Count("RoundEndSequencerInstaller '': no _sequencesGroup set; round ends show "
                      "nothing"),
            1);
}

TEST_F(RoundEndWorld, NextButtonAdvancesOncePerSecond) {
  engine::Object* object = engine::Object::Create("Next");
  auto& button = object->AddComponent<economy::NextSequenceStateButton>();
  // All states wait, so each accepted press moves the id by exactly one.
  StartRun(Scripted("WWWW"));
  ASSERT_EQ(runner->GetStateID(), 0);

  button.Press();
  EXPECT_EQ(runner->GetStateID(), 1);
  runtime.Frame(0.5f);
  // Only half a second has passed since the accepted press, so this one is dropped. The next half
  // second completes the lockout.
  button.OnPointerDown({});
  EXPECT_EQ(runner->GetStateID(), 1);
  runtime.Frame(0.5f);
  button.Press();
  EXPECT_EQ(runner->GetStateID(), 2);
}

TEST_F(RoundEndWorld, NextButtonIgnoresPressesWithoutARunner) {
  auto sequence = Scripted("WW");
  StartRun(sequence);
  engine::Object* other = engine::Object::Create("[OtherScene]");
  // The button now looks in this newer container, which has no runner bound, so the press cannot
  // reach the fixture's runner.
  auto& empty = other->AddComponent<core::SceneContainer>();
  auto& button = engine::Object::Create("Next")->AddComponent<economy::NextSequenceStateButton>();
  button.Press();
  EXPECT_EQ(runner->GetStateID(), 0);
  // The ignored press did not start the one-second lockout.
  empty.Bind<economy::RoundEndSequenceRunner>(runner);
  // No frame has run since the ignored press, so a lockout started by it would still block this
  // one.
  button.Press();
  EXPECT_EQ(runner->GetStateID(), 1);
}

}  // namespace
}  // namespace roundendtest
