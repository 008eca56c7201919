/*
 * Builds small runtimes and checks which modules they hold, when hooks run and what one frame
 * does. Much of it works through a shared journal: probe modules, hooks and a probe behaviour
 * append a line when they act, and a test compares the whole list with the order it expects. The
 * journal outlives a test, so a test that compares it clears it first. Misuse, such as asking for
 * an absent module, is checked by death tests or by a captured log line.
 */
#include "engine/core/Runtime.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/routines/Routine.h"

namespace {

using engine::HookOrder;
using engine::ModuleId;
using engine::Runtime;
using Phase = engine::Runtime::Phase;

// The list is a function-local static, so the probe classes and the capture-free hooks write to
// the same one without being handed a reference.
std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

// Fills a slot of the table so the runtime's bookkeeping shows; nothing else uses them.
template <ModuleId Slot>
class Probe final : public engine::Module {
 public:
  static constexpr ModuleId Id = Slot;
  explicit Probe(Runtime& runtime) : _runtime(runtime) {
    Journal().push_back("add " + std::string(engine::ModuleName(Id)));
    // The lambda captures nothing, since Id is a compile-time constant. A hook that outlived its
    // probe would therefore still write its line and show up in the journal.
    _hook = runtime.AddHook(Phase::AfterUpdate, [] {
      Journal().push_back("hook " + std::string(engine::ModuleName(Id)));
    });
  }
  ~Probe() override {
    // Without this the Frame after Remove would add a "hook Physics" line.
    _runtime.RemoveHook(_hook);
    Journal().push_back("remove " + std::string(engine::ModuleName(Id)));
  }

 private:
  Runtime& _runtime;
  int _hook = 0;
};

TEST(RuntimeModulesTest, EverySlotHasItsOwnName) {
  std::set<std::string> names;
  // Count ends the table and is not a slot itself, so the loop stops before it.
  for (int i = 0; i < static_cast<int>(ModuleId::Count); ++i) {
    std::string name(engine::ModuleName(static_cast<ModuleId>(i)));
    EXPECT_NE(name, "") << i;
    EXPECT_NE(name, "Unknown") << i;
    // insert reports false in second for a name already in the set, which is how a duplicate
    // shows.
    EXPECT_TRUE(names.insert(name).second) << name;
  }
}

TEST(RuntimeModulesTest, TheRuntimeOwnsItsClockRandomAndScreenAndTakesModulesOutBottomUp) {
  Journal().clear();
  {
    Runtime runtime;
    EXPECT_NE(runtime.Find<engine::TimeState>(), nullptr);
    EXPECT_NE(runtime.Find<engine::RandomSource>(), nullptr);
    EXPECT_NE(runtime.Find<engine::ScreenState>(), nullptr);
    runtime.Add<Probe<ModuleId::AssetCache>>();
    runtime.Add<Probe<ModuleId::Physics>>();
    runtime.Add<Probe<ModuleId::Ui>>();
    EXPECT_EQ(&runtime.Module<Probe<ModuleId::Physics>>(),
              runtime.Find<Probe<ModuleId::Physics>>());
    runtime.Remove<Probe<ModuleId::Physics>>();
    EXPECT_EQ(runtime.Find<Probe<ModuleId::Physics>>(), nullptr);
    runtime.Frame();  // The removed module's hook went with it.
    // Replace takes the old probe out before it builds the new one, hence "remove AssetCache"
    // ahead of "add AssetCache".
    runtime.Replace<Probe<ModuleId::AssetCache>>();
  }
  // Compared after the inner scope because the runtime's destructor writes the last two lines.
  // AssetCache was added last here, yet Ui leaves first: the slot in the table decides the order,
  // not the time of adding.
  EXPECT_EQ(Journal(),
            (std::vector<std::string>{"add AssetCache", "add Physics", "add Ui", "remove Physics",
                                      "hook AssetCache", "hook Ui", "remove AssetCache",
                                      "add AssetCache", "remove Ui", "remove AssetCache"}));
}

// Fatal where asserts are on; logged (and added anyway) where they are not.
TEST(RuntimeModulesTest, AModuleAddedOutOfTableOrderIsAnError) {
  constexpr const char* kLine = "Module Physics was added after Ui; modules go in in table order";
#ifdef NDEBUG
  engine::LogCapture log;
  Runtime runtime;
  runtime.Add<Probe<ModuleId::Ui>>();
  runtime.Add<Probe<ModuleId::Physics>>();
  EXPECT_TRUE(log.Contains(kLine));
#else
  // The statement runs and dies in a child process, so the test itself goes on. The expected line
  // is matched as a pattern against the child's error output.
  EXPECT_DEATH(
      {
        Runtime runtime;
        runtime.Add<Probe<ModuleId::Ui>>();
        runtime.Add<Probe<ModuleId::Physics>>();
      },
      kLine);
#endif
}

TEST(RuntimeModulesTest, UsingAModuleTheHostDidNotAddNamesIt) {
  // Find answers null for an empty slot, but Module returns a reference and has to stop. No NDEBUG
  // branch here: it must die in either build.
  EXPECT_DEATH(
      {
        Runtime runtime;
        runtime.Module<Probe<ModuleId::Audio>>();
      },
      "The runtime has no Audio module; the host adds it before using it");
}

TEST(RuntimeHooksTest, HooksOfAPhaseRunByTheirDeclaredOrderWhateverTheOrderAdded) {
  Runtime runtime;
  std::vector<std::string> ran;
  runtime.AddHook(Phase::AfterUpdate, [&] { ran.push_back("host"); });
  runtime.AddHook(Phase::AfterUpdate, HookOrder::Animation, [&] { ran.push_back("animation"); });
  runtime.AddHook(Phase::AfterUpdate, HookOrder::Tweens, [&] { ran.push_back("tweens"); });
  runtime.AddHook(Phase::AfterUpdate, HookOrder::UiRouting, [&] { ran.push_back("routing"); });
  runtime.AddHook(Phase::AfterUpdate, [&] { ran.push_back("host 2"); });
  runtime.Frame();
  // Hooks with a named order come first, sorted by it. The two without one follow, in the order
  // they were added.
  EXPECT_EQ(ran, (std::vector<std::string>{"routing", "tweens", "animation", "host", "host 2"}));
  EXPECT_EQ(runtime.Hooks().front(), (Runtime::HookInfo{Phase::AfterUpdate, HookOrder::UiRouting}));
}

TEST(RuntimeHooksTest, AHookAddedWhileHooksRunJoinsFromTheNextPhase) {
  Runtime runtime;
  std::vector<std::string> ran;
  int token = 0;
  runtime.AddHook(Phase::PollInput, HookOrder::PhysicsStep, [&] {
    ran.push_back("poll");
    // The token doubles as a flag, so the two inner hooks are added in the first frame only.
    if (token) return;
    token =
        runtime.AddHook(Phase::PollInput, HookOrder::InputDevices, [&] { ran.push_back("early"); });
    runtime.AddHook(Phase::Render, [&] { ran.push_back("render"); });
  });
  runtime.Frame();
  runtime.Frame();
  // Frame 1 gives poll, render: "early" sorts before "poll" but its phase is already running,
  // while Render is still to come. Frame 2 gives early, poll, render.
  EXPECT_EQ(ran, (std::vector<std::string>{"poll", "render", "early", "poll", "render"}));
  runtime.RemoveHook(token);
  runtime.Frame();
  // Five lines so far, plus poll and render from a third frame without "early".
  EXPECT_EQ(ran.size(), 7u);
}

// Writes every step of a frame it can see into the journal.
class FrameProbe final : public engine::Behaviour {
 public:
  void Start() override {
    Journal().push_back("Start");
    StartRoutine(Waits());
  }
  void Update() override { Journal().push_back("Update"); }
  void LateUpdate() override { Journal().push_back("LateUpdate"); }
  void OnDestroy() override { Journal().push_back("destroyed"); }

 private:
  engine::Routine Waits() {
    // Start runs this far in the first frame. The second frame resumes it after Update, and the
    // next wait carries it past LateUpdate.
    co_await engine::NextFrame();
    Journal().push_back("routine");
    co_await engine::EndOfFrame();
    Journal().push_back("end-of-frame routine");
  }
};

TEST(RuntimeHooksTest, AFrameRunsItsPhasesInTheDocumentedOrder) {
  Journal().clear();
  Runtime runtime;
  const std::pair<Phase, const char*> phases[] = {{Phase::PollInput, "PollInput"},
                                                  {Phase::AfterUpdate, "AfterUpdate"},
                                                  {Phase::EndOfFrame, "EndOfFrame"},
                                                  {Phase::Render, "Render"},
                                                  {Phase::FrameEnd, "FrameEnd"}};
  // The init capture copies the pointer, because a structured binding can't be captured by plain
  // name before C++20.
  for (const auto& [phase, name] : phases)
    runtime.AddHook(phase, [name = name] { Journal().push_back(name); });
  auto& probe = engine::Object::Create("probe")->AddComponent<FrameProbe>();
  runtime.Frame();
  // Drops the first frame, which holds Start, so that the list below shows one ordinary frame.
  Journal().clear();
  // Destroy only marks the object: it still gets its Update, routine and LateUpdate, and goes
  // between Render and FrameEnd.
  engine::Destroy(&probe.GetObject());
  runtime.Frame();
  EXPECT_EQ(Journal(), (std::vector<std::string>{"PollInput", "Update", "routine", "AfterUpdate",
                                                 "LateUpdate", "end-of-frame routine", "EndOfFrame",
                                                 "Render", "destroyed", "FrameEnd"}));
}

}  // namespace
