/*
 * Checks how commands injected at run time and commands named in asset files run together. The
 * test commands append a line to g_calls, so that vector shows the order of execution and, for
 * container-bound commands, which containers they received. A GameEvent runs its commands without
 * arguments, while the single and pair lists hand containers on, either linked beforehand or
 * passed to Execute. SetUp registers the types and clears g_calls, which outlives a single test.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "core/CoreTypes.h"
#include "core/container/Container.h"
#include "core/variables/ActionCommand.h"
#include "core/variables/CompositeCommandList.h"
#include "core/variables/ContainerCommandList.h"
#include "core/variables/GameEvent.h"
#include "core/variables/RunitmeList.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/reflect/TypeRegistry.h"
#include "support/StoreRuntime.h"
#include "support/TestSupport.h"

namespace {

using engine::AssetDatabase;

std::vector<std::string> g_calls;

// The name of the container a command ran with, read from what the container holds.
std::string NameIn(core::IContainer* container) {
  // TryGetComponent fills this pointer with the string bound to the container. A null container or
  // one without a string gives "none".
  std::shared_ptr<std::string> name;
  return container && container->TryGetComponent(name) ? *name : "none";
}

class SayCommand : public core::ASOCommand {
 public:
  // Name() is the asset's name without its extension: the command loaded from a.json records "a".
  void Execute() override { g_calls.push_back(Name()); }
};

class SayContainerCommand : public core::ASOContainerCommand {
 public:
  using ASOContainerCommand::Execute;
  void Execute(core::IContainer* c) override { g_calls.push_back(Name() + "@" + NameIn(c)); }
};

class SayCompositeCommand : public core::ASOCompositeCommand {
 public:
  using ASOCompositeCommand::Execute;
  void Execute(core::IContainer* p, core::IContainer* c) override {
    g_calls.push_back(Name() + "@" + NameIn(p) + "/" + NameIn(c));
  }
};

// Overriding one Execute would hide the base's other overloads, so the using declaration brings
// them back; the last test calls the form without arguments. Commands made in code record the
// fixed word "code" in place of an asset name.
class RunTimeContainerCommand : public core::AContainerCommand {
 public:
  using AContainerCommand::Execute;
  void Execute(core::IContainer* c) override { g_calls.push_back("code@" + NameIn(c)); }
};

class RunTimeCompositeCommand : public core::ACompositeCommand {
 public:
  using ACompositeCommand::Execute;
  void Execute(core::IContainer* p, core::IContainer* c) override {
    g_calls.push_back("code@" + NameIn(p) + "/" + NameIn(c));
  }
};

// Carries the two container-bound lists the way authored data would.
class CommandHost : public engine::Asset {
 public:
  core::ContainerCommandList Single;
  core::CompositeCommandList Pair;
  template <class D>
  static void Describe(D& d) {
    // The keys given here are the ones host.json uses for its two lists.
    d.Field("single", &CommandHost::Single);
    d.Field("pair", &CommandHost::Pair);
  }
};

class CommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& r = engine::TypeRegistry::Instance();
    // Asset files refer to their types by these strings, so the registrations must come before a
    // test loads anything.
    core::RegisterCoreTypes(r);
    r.Asset<SayCommand>("TestSayCommand");
    r.Asset<SayContainerCommand>("TestSayContainerCommand");
    r.Asset<SayCompositeCommand>("TestSayCompositeCommand");
    r.Asset<CommandHost>("TestCommandHost");
    g_calls.clear();
    // Binds the strings that NameIn later reads back, so a journal line can tell the two
    // containers apart.
    parent.Bind(std::make_shared<std::string>("parent"));
    child.Bind(std::make_shared<std::string>("child"));
  }
  void Write(const std::string& key, const std::string& text) { std::ofstream(dir / key) << text; }
  void WriteCommand(const std::string& key, const std::string& type) {
    // For "TestSayCommand" this writes {"kind": "config", "type": "TestSayCommand"}.
    Write(key, R"({"kind": "config", "type": ")" + type + R"("})");
  }

  // Must stay above the runtime, whose initializer takes its asset root from dir; members are
  // initialized in the order of declaration.
  testsupport::TempDir dir;
  testsupport::StoreRuntime runtime{{.Assets = dir.Path()}};
  core::Container parent, child;
};

TEST_F(CommandsTest, EventRunsRunTimeCommandsBeforeAuthoredOnes) {
  WriteCommand("a.json", "TestSayCommand");
  WriteCommand("b.json", "TestSayCommand");
  Write("event.json", R"({"kind": "config", "type": "GameEvent",
                          "_commandList": {"_soCommands": ["a.json", "b.json"]}})");
  // An event without a command list is valid and runs nothing.
  Write("empty.json", R"({"kind": "config", "type": "GameEvent"})");
  auto event = AssetDatabase::Load<core::GameEvent>("event.json");
  auto empty = AssetDatabase::Load<core::GameEvent>("empty.json");
  ASSERT_TRUE(event && empty);

  empty->Execute();
  EXPECT_TRUE(g_calls.empty());

  auto first = std::make_shared<core::ActionCommand>([] { g_calls.push_back("first"); });
  auto second = std::make_shared<core::ActionCommand>([] { g_calls.push_back("second"); });
  event->Inject(first);
  event->Inject(second);
  // The same command may be queued twice. The list is now first, second, first; removing first
  // drops the front entry and leaves second, first, which run ahead of the authored a and b.
  event->Inject(first);
  EXPECT_EQ(event->CommandsCount(), 3u);  // Authored commands are not counted.
  event->Remove(first);                   // Only the first equal entry goes.
  event->Execute();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"second", "first", "a", "b"}));
}

TEST_F(CommandsTest, ContainerListsPassTheirContainersToEveryCommand) {
  WriteCommand("one.json", "TestSayContainerCommand");
  WriteCommand("two.json", "TestSayCompositeCommand");
  Write("host.json", R"({"kind": "config", "type": "TestCommandHost",
                         "single": {"_soCommands": ["one.json"]},
                         "pair": {"_soCommands": ["two.json"]}})");
  auto host = AssetDatabase::Load<CommandHost>("host.json");
  ASSERT_TRUE(host);
  host->Single.Inject(std::make_shared<RunTimeContainerCommand>());
  host->Pair.Inject(std::make_shared<RunTimeCompositeCommand>());

  host->Single.Link(&parent);
  host->Single.Execute();
  // A container passed to Execute takes the place of the linked parent for this call, so both the
  // injected and the authored command report the child.
  host->Single.Execute(&child);
  host->Pair.Link(&parent, &child);
  host->Pair.Execute();
  EXPECT_EQ(g_calls,
            (std::vector<std::string>{"code@parent", "one@parent", "code@child", "one@child",
                                      "code@parent/child", "two@parent/child"}));
}

TEST_F(CommandsTest, UnlinkedCommandRunsWithoutAContainerAndRuntimeListRemovesFirstMatch) {
  RunTimeContainerCommand command;
  // Nothing was linked, so the command runs without a container and reports "none".
  command.Execute();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"code@none"}));

  core::RunitmeList list;
  list.Inject(&parent);
  list.Inject(&child);
  list.Inject(&parent);
  // From parent, child, parent only the front entry goes, leaving child, parent; duplicates are
  // kept and the order is preserved.
  list.Remove(&parent);
  EXPECT_EQ(list.Containers, (std::vector<core::IContainer*>{&child, &parent}));
}

}  // namespace
