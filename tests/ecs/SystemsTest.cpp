/*
 * Checks how a Systems group drives its members: the order of steps through nested groups,
 * skipping of inactive members, injection, removal of one-frame components and the names systems
 * report. The small systems record what reaches them as log lines, counters or flags; a test
 * builds a tree, steps it through Init(), Run() and sometimes Destroy(), and compares the records.
 * Groups move into their parent on Add(), so tests keep raw pointers to the nested members they
 * need later.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ecs/Ecs.h"

namespace game::round {

struct Session {
  int Score = 0;
};
struct Settings {
  bool Sound = true;
};
struct Signal {};
struct Marker {};

using Log = std::vector<std::string>;

// Records each step it receives as "<label>.<Step>".
class Recorder : public ecs::IPreInitSystem,
                 public ecs::IInitSystem,
                 public ecs::IRunSystem,
                 public ecs::IDestroySystem,
                 public ecs::IPostDestroySystem {
 public:
  // Keeps a reference to the log, so the log has to outlive the systems; the tests declare it
  // first.
  Recorder(Log& log, std::string label) : _log(log), _label(std::move(label)) {}
  std::string Name() const override { return _label; }
  void PreInit(ecs::Systems&) override { _log.push_back(_label + ".PreInit"); }
  void Init(ecs::Systems&) override { _log.push_back(_label + ".Init"); }
  void Run(ecs::Systems&) override { _log.push_back(_label + ".Run"); }
  void Destroy(ecs::Systems&) override { _log.push_back(_label + ".Destroy"); }
  void PostDestroy(ecs::Systems&) override { _log.push_back(_label + ".PostDestroy"); }

 private:
  Log& _log;
  std::string _label;
};

class RunOnly final : public ecs::IRunSystem {
 public:
  void Run(ecs::Systems&) override {}
};

class NeedsSession final : public ecs::IPreInitSystem, public ecs::IRunSystem {
 public:
  // Records whether injection was already done when the first step arrived.
  void PreInit(ecs::Systems&) override { SawSettingsAtPreInit = static_cast<bool>(_settings); }
  void Run(ecs::Systems& systems) override {
    _session->Score += 1;
    // No test registers a World, so the group supplies its own to this field.
    SameWorld = &systems.GetWorld() == _world.Get();
    Signals = _signals.Count();
  }

  bool SawSettingsAtPreInit = false;
  bool SameWorld = false;
  // -1 marks a system that never ran, which a count of 0 would not.
  int Signals = -1;
  ecs::Inject<Session> _session{this};
  ecs::Inject<Settings> _settings{this};
  ecs::Inject<ecs::World> _world{this};
  ecs::Filter<ecs::Inc<Signal>, ecs::Exc<Marker>> _signals{this};
};

// Adds a Signal and a Marker on fresh entities, then counts what it sees of them.
class Producer final : public ecs::IRunSystem {
 public:
  void Run(ecs::Systems& systems) override {
    ecs::World& world = systems.GetWorld();
    world.Add<Signal>(world.NewEntity());
    world.Add<Marker>(world.NewEntity());
  }
};

class Counter final : public ecs::IRunSystem {
 public:
  void Run(ecs::Systems&) override { Seen.push_back({_signal.Count(), _marker.Count()}); }
  std::vector<std::pair<int, int>> Seen;
  ecs::Filter<ecs::Inc<Signal>> _signal{this};
  ecs::Filter<ecs::Inc<Marker>> _marker{this};
};

}  // namespace game::round

namespace {

using namespace game::round;

TEST(SystemsTest, StepsFollowTheTreeAndDestroyRunsBackwards) {
  ecs::World world;
  Log log;
  auto inner = std::make_unique<ecs::Systems>(world, "Inner");
  inner->Add<Recorder>(log, "b").Add<Recorder>(log, "c");
  ecs::Systems main(world);
  // The inner group takes its place between a and d, so Run visits a, b, c, d, and each step
  // finishes for the whole tree before the next begins.
  main.Add<Recorder>(log, "a").Add(std::move(inner)).Add<Recorder>(log, "d");

  main.Run();  // Before Init: nothing.
  main.Init();
  main.Run();
  main.Destroy();
  main.Destroy();

  const Log expected = {"a.PreInit",     "b.PreInit",     "c.PreInit",     "d.PreInit",
                        "a.Init",        "b.Init",        "c.Init",        "d.Init",
                        "a.Run",         "b.Run",         "c.Run",         "d.Run",
                        "d.Destroy",     "c.Destroy",     "b.Destroy",     "a.Destroy",
                        "d.PostDestroy", "c.PostDestroy", "b.PostDestroy", "a.PostDestroy"};
  EXPECT_EQ(log, expected);
  main.Run();  // After Destroy: nothing.
  EXPECT_EQ(log.size(), expected.size());
}

TEST(SystemsTest, InactiveMembersAndGroupsAreSkippedByRun) {
  ecs::World world;
  Log log;
  auto inner = std::make_unique<ecs::Systems>(world, "Inner");
  inner->Add<Recorder>(log, "b");
  ecs::Systems* innerGroup = inner.get();
  ecs::Systems main(world);
  main.Add<Recorder>(log, "a").Add(std::move(inner)).Add<Recorder>(log, "c");
  main.Init();
  log.clear();

  main.Members()[0]->SetActive(false);
  // Gives b and c; once the group is off, the second run gives c alone.
  main.Run();
  innerGroup->SetActive(false);
  main.Run();
  EXPECT_EQ(log, (Log{"b.Run", "c.Run", "c.Run"}));
}

TEST(SystemsTest, InjectionReachesNestedGroupsBeforeAnyStep) {
  ecs::World world;
  Session outerSession;
  Session innerSession;
  auto settings = std::make_shared<Settings>();

  auto deep = std::make_unique<ecs::Systems>(world, "Deep");
  deep->Add<NeedsSession>();
  auto* deepSystem = dynamic_cast<NeedsSession*>(deep->Members()[0]);
  auto inner = std::make_unique<ecs::Systems>(world, "Inner");
  // Session is registered here and in main, Settings only in main. For the deep system the nearer
  // Session wins and Settings comes from two levels up, so each session is scored once.
  inner->Add(std::move(deep)).Inject(innerSession);
  ecs::Systems main(world);
  main.Add<NeedsSession>().Add(std::move(inner));
  auto* outerSystem = dynamic_cast<NeedsSession*>(main.Members()[0]);
  main.Inject(outerSession).Inject<Settings>(settings);
  world.Add<Signal>(world.NewEntity());

  main.Init();
  main.Run();

  EXPECT_TRUE(outerSystem->SawSettingsAtPreInit);
  EXPECT_TRUE(deepSystem->SawSettingsAtPreInit);
  EXPECT_TRUE(deepSystem->SameWorld);
  EXPECT_EQ(deepSystem->Signals, 1);
  EXPECT_EQ(outerSession.Score, 1);
  EXPECT_EQ(innerSession.Score, 1);  // The nested group's own registration wins there.
  EXPECT_EQ(deepSystem->_settings.Get(), settings.get());
}

TEST(SystemsTest, MissingInjectionFailsInitNamingSystemAndType) {
  ecs::World world;
  Log log;
  auto inner = std::make_unique<ecs::Systems>(world, "Inner");
  inner->Add<NeedsSession>();
  ecs::Systems main(world);
  main.Add<Recorder>(log, "a").Add(std::move(inner));
  main.Inject(*std::make_shared<Settings>());

  try {
    // Needs are checked across the whole tree before any step: a stands ahead of the failing
    // system, yet its PreInit is never logged.
    main.Init();
    FAIL() << "Init should throw";
  } catch (const ecs::EcsError& error) {
    EXPECT_STREQ(error.what(),
                 "System \"NeedsSession\" needs an injected \"Session\", but none was registered");
  }
  // After a failed Init() both calls do nothing.
  main.Run();
  main.Destroy();
  EXPECT_TRUE(log.empty());
}

TEST(SystemsTest, OneFrameRemovalsRunWhereTheyStand) {
  ecs::World world;
  auto endFrame = std::make_unique<ecs::Systems>(world, "EndFrame");
  endFrame->DelHere<Marker>();
  ecs::Systems main(world);
  // Members are Producer, Counter, DelHere, Counter, EndFrame and, from the next line, Counter, at
  // indices 0 to 5. The three counters thus look before the Signal removal, after it, and after
  // the Marker removal in EndFrame.
  main.Add<Producer>().Add<Counter>().DelHere<Signal>().Add<Counter>().Add(std::move(endFrame));
  main.Add<Counter>();
  auto* before = dynamic_cast<Counter*>(main.Members()[1]);
  auto* after = dynamic_cast<Counter*>(main.Members()[3]);
  auto* last = dynamic_cast<Counter*>(main.Members()[5]);
  main.Init();
  main.Run();
  main.Run();

  using Seen = std::vector<std::pair<int, int>>;
  // Still 1 in the second frame, since the first frame's entities were removed; leftovers would
  // make it 2.
  EXPECT_EQ(before->Seen, (Seen{{1, 1}, {1, 1}}));
  EXPECT_EQ(after->Seen, (Seen{{0, 1}, {0, 1}}));
  EXPECT_EQ(last->Seen, (Seen{{0, 0}, {0, 0}}));
  // Entities whose only component went are gone.
  EXPECT_EQ(world.EntityCount(), 0);
  EXPECT_EQ(main.Members()[2]->Name(), "DelHere<Signal>");
}

// A system may keep a component it read while it spawns more of that type: within a run the
// storage it points into stays (sanitizer builds would report a touch after it went).
class GrowingSpawner final : public ecs::IRunSystem {
 public:
  void Run(ecs::Systems& systems) override {
    ecs::World& world = systems.GetWorld();
    // The default entity is not alive, so the first run creates it and later runs reuse it.
    if (!world.IsAlive(_first)) {
      _first = world.NewEntity();
      world.Add<Session>(_first);
    }
    // Fetched anew each run; the reference is relied on only until this Run() ends.
    Session& held = world.Get<Session>(_first);
    for (int i = 0; i < 5000; ++i) world.Add<Session>(world.NewEntity());
    // Writes after 5000 additions, so the reference has to survive the growth.
    held.Score = -1;
  }

 private:
  ecs::Entity _first{};
};

TEST(SystemsTest, ReferencesHeldDuringARunSurviveGrowth) {
  ecs::World world;
  ecs::Systems main(world);
  main.Add<GrowingSpawner>();
  main.Init();
  main.Run();
  main.Run();
  // 5001 from the first run and 5000 from the second.
  EXPECT_EQ(world.EntityCount(), 10001);
}

TEST(SystemsTest, NamesDropNamespaces) {
  ecs::World world;
  ecs::Systems main(world);
  ecs::Systems named(world, "UICore");
  main.Add<RunOnly>();
  EXPECT_EQ(main.Members()[0]->Name(), "RunOnly");
  EXPECT_EQ(main.Name(), "");
  EXPECT_EQ(named.Name(), "UICore");

  // Qualifiers go from each name, template arguments included, while brackets, commas, spaces and
  // * stay. The anonymous namespace counts as a qualifier despite its space: "a::(anonymous
  // namespace)::b::Inner" gives "Inner".
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"game::round::ShootingSystem", "ShootingSystem"},
      {"(anonymous namespace)::Local", "Local"},
      {"a::(anonymous namespace)::b::Inner", "Inner"},
      {"ecs::DelHere<game::UIUpdate>", "DelHere<UIUpdate>"},
      {"Pair<std::vector<int, std::allocator<int> >, x::Y*>",
       "Pair<vector<int, allocator<int> >, Y*>"},
      {"Plain", "Plain"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(ecs::detail::StripQualifiers(in), out) << in;
}

}  // namespace
