#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ecs/Ecs.h"

namespace {

struct Health {
  int Value = 100;
};
struct Name {
  std::string Text;
};
struct Tag {};

// Records every reset so tests can check when and in which order the hooks ran.
std::vector<std::string>* resetLog = nullptr;

template <char Label>
struct Tracked {
  int Value = 0;
  static void AutoReset(Tracked& c) {
    if (resetLog) resetLog->push_back(std::string(1, Label) + std::to_string(c.Value));
    c.Value = 0;
  }
};

class WorldTest : public ::testing::Test {
 protected:
  void SetUp() override { resetLog = &_resets; }
  void TearDown() override { resetLog = nullptr; }

  ecs::World _world;
  std::vector<std::string> _resets;
};

TEST_F(WorldTest, NullAndStaleHandlesAreNeverAlive) {
  EXPECT_FALSE(_world.IsAlive(ecs::Entity{}));
  EXPECT_FALSE(_world.IsAlive(ecs::Entity{0, 1}));

  const ecs::Entity first = _world.NewEntity();
  _world.Add<Health>(first);
  _world.DelEntity(first);
  const ecs::Entity reused = _world.NewEntity();

  EXPECT_EQ(reused.Index, first.Index);
  EXPECT_NE(reused, first);
  EXPECT_FALSE(_world.IsAlive(first));
  EXPECT_TRUE(_world.IsAlive(reused));
  EXPECT_EQ(_world.EntityCount(), 1);

  // A stale handle reaches nothing of the entity now living in its slot.
  _world.Add<Health>(reused).Value = 7;
  EXPECT_FALSE(_world.Has<Health>(first));
  EXPECT_EQ(_world.TryGet<Health>(first), nullptr);
  EXPECT_EQ(_world.ComponentCount(first), 0);
  _world.Del<Health>(first);
  _world.DelEntity(first);
  EXPECT_EQ(_world.Get<Health>(reused).Value, 7);
}

TEST_F(WorldTest, AddReturnsTheExistingComponent) {
  const ecs::Entity e = _world.NewEntity();
  _world.Add<Health>(e).Value = 5;
  Health& again = _world.Add<Health>(e);
  EXPECT_EQ(again.Value, 5);
  EXPECT_EQ(&again, &_world.Get<Health>(e));
  EXPECT_EQ(_world.ComponentCount(e), 1);
}

TEST_F(WorldTest, EntityGoesWithItsLastComponent) {
  const ecs::Entity e = _world.NewEntity();
  _world.Add<Health>(e);
  _world.Add<Tag>(e);
  _world.Del<Health>(e);
  EXPECT_TRUE(_world.IsAlive(e));
  _world.Del<Health>(e);  // Absent: nothing happens.
  EXPECT_TRUE(_world.IsAlive(e));
  _world.Del<Tag>(e);
  EXPECT_FALSE(_world.IsAlive(e));
  EXPECT_EQ(_world.EntityCount(), 0);
}

TEST_F(WorldTest, ADeadEntityTakesNoComponents) {
  const ecs::Entity e = _world.NewEntity();
  _world.DelEntity(e);
  _world.Add<Health>(e).Value = 3;
  EXPECT_FALSE(_world.IsAlive(e));
  EXPECT_EQ(_world.GetPool<Health>().Count(), 0);
}

std::vector<std::string>& Reported() {
  static std::vector<std::string> lines;
  return lines;
}

// Collects report lines while it lives.
struct CollectReports {
  CollectReports() {
    Reported().clear();
    ecs::SetReportSink([](std::string_view line) { Reported().emplace_back(line); });
  }
  ~CollectReports() { ecs::SetReportSink(nullptr); }
};

// Reads components a test names, as a system of the game would.
class Reader final : public ecs::IRunSystem {
 public:
  explicit Reader(std::function<void(ecs::World&)> read) : _read(std::move(read)) {}
  void Run(ecs::Systems& systems) override { _read(systems.GetWorld()); }

 private:
  std::function<void(ecs::World&)> _read;
};

// Misuse the world survives: a fresh scratch value stands in, and the first miss per type is
// reported with the entity when the running group finishes (loops reading components stay as
// fast as without the check). Debug and sanitizer builds stop at the miss.
TEST_F(WorldTest, GetOfAMissingComponentIsReportedOncePerTypeAndFatalWhereChecked) {
  const ecs::Entity e = _world.NewEntity();
  _world.Add<Tag>(e);
  const std::string health = "ECS: entity 1:1 has no Health; Get returns a scratch Health";
  if constexpr (ecs::kMisuseIsFatal) {
    EXPECT_DEATH(_world.Get<Health>(e), health);
    return;
  }
  CollectReports reports;
  ecs::Systems systems(_world);
  systems.Add<Reader>([&](ecs::World& world) {
    world.Get<Health>(e).Value = 1;
    EXPECT_EQ(world.Get<Health>(e).Value, 100);
    EXPECT_FALSE(world.Has<Health>(e));
    for (ecs::Entity tagged : world.Filter<ecs::Inc<Tag>>()) world.Get<Name>(tagged);
  });
  systems.Init();
  systems.Run();
  systems.Run();  // Reported once.
  EXPECT_EQ(Reported(), (std::vector<std::string>{health + " (reported once per type)",
                                                  "ECS: entity 1:1 has no Name; Get returns a "
                                                  "scratch Name (reported once per type)"}));
  systems.Destroy();
}

TEST_F(WorldTest, RemovedComponentsComeBackAsNew) {
  const ecs::Entity e = _world.NewEntity();
  _world.Add<Tag>(e);
  _world.Add<Name>(e).Text = "old";
  _world.Del<Name>(e);
  EXPECT_EQ(_world.Add<Name>(e).Text, "");
}

// A loop may hold a component while adding more of its type: the storage it points into
// outlives the loop, then goes (sanitizer builds would report a touch after that). Both ways of
// growing are held: moving (Name) and in-place (Health).
TEST_F(WorldTest, ReferencesHeldInALoopAcrossGrowthStaySafe) {
  const ecs::Entity e = _world.NewEntity();
  _world.Add<Name>(e).Text = "kept";
  _world.Add<Health>(e).Value = 7;
  for (ecs::Entity member : _world.Filter<ecs::Inc<Name>>()) {
    Name& held = _world.Get<Name>(member);
    Health& health = _world.Get<Health>(member);
    for (int i = 0; i < 10000; ++i) {
      const ecs::Entity other = _world.NewEntity();
      _world.Add<Name>(other).Text = "other";
      _world.Add<Health>(other);
    }
    held.Text = "lost";
    health.Value = -1;
  }
  EXPECT_EQ(_world.Get<Name>(e).Text, "kept");
  EXPECT_EQ(_world.Get<Health>(e).Value, 7);
  EXPECT_EQ(_world.Filter<ecs::Inc<Name>>().Count(), 10001);
}

// Past a few hundred kilobytes the arrays move to mapped pages and grow by remapping; with or
// without a reserve up front, every value survives the moves.
TEST_F(WorldTest, GrowthAndReserveKeepEveryValue) {
  constexpr int kCount = 200'000;
  for (const bool reserve : {false, true}) {
    ecs::World world;
    world.Filter<ecs::Inc<Health, Name>>();
    if (reserve) world.Reserve(kCount);
    std::vector<ecs::Entity> made;
    for (int i = 0; i < kCount; ++i) {
      const ecs::Entity e = world.NewEntity();
      world.Add<Health>(e).Value = i;
      world.Add<Name>(e).Text = std::to_string(i);
      made.push_back(e);
    }
    int wrong = 0;
    for (int i = 0; i < kCount; ++i)
      wrong += world.Get<Health>(made[i]).Value != i ||
               world.Get<Name>(made[i]).Text != std::to_string(i);
    EXPECT_EQ(wrong, 0) << "reserve " << reserve;
    EXPECT_EQ((world.Filter<ecs::Inc<Health, Name>>().Count()), kCount);
  }
}

TEST_F(WorldTest, DestroyingRemovesLastAddedFirstAndResets) {
  const ecs::Entity e = _world.NewEntity();
  _world.Add<Tracked<'a'>>(e);
  _world.Add<Tracked<'b'>>(e);
  _world.Add<Tracked<'c'>>(e);
  _resets.clear();  // Drop the resets of the fresh slots.

  // Removing and re-adding moves a component to the end of the order.
  _world.Get<Tracked<'a'>>(e).Value = 1;
  _world.Del<Tracked<'a'>>(e);
  _world.Add<Tracked<'a'>>(e).Value = 2;
  _world.Get<Tracked<'b'>>(e).Value = 3;
  _world.Get<Tracked<'c'>>(e).Value = 4;
  _world.DelEntity(e);

  EXPECT_EQ(_resets, (std::vector<std::string>{"a1", "a2", "c4", "b3"}));
  EXPECT_FALSE(_world.IsAlive(e));
}

TEST_F(WorldTest, ResetHookRunsOnEveryNewSlotOnly) {
  const ecs::Entity a = _world.NewEntity();
  const ecs::Entity b = _world.NewEntity();
  _world.Add<Tracked<'x'>>(a).Value = 5;
  _world.Add<Tracked<'x'>>(b);
  EXPECT_EQ(_resets, (std::vector<std::string>{"x0", "x0"}));

  _world.Del<Tracked<'x'>>(a);
  EXPECT_EQ(_resets.back(), "x5");
  // The freed slot was reset on removal and is reused without another call.
  const ecs::Entity c = _world.NewEntity();
  EXPECT_EQ(_world.Add<Tracked<'x'>>(c).Value, 0);
  EXPECT_EQ(_resets.size(), 3u);
}

TEST_F(WorldTest, DestroyingTheWorldResetsEveryComponent) {
  {
    ecs::World world;
    for (int i = 1; i <= 3; ++i) world.Add<Tracked<'w'>>(world.NewEntity()).Value = i;
    _resets.clear();
  }
  EXPECT_EQ(_resets.size(), 3u);
}

// A reset hook that hands its component on to another entity, as game code may.
struct Relay {
  int Value = 0;
  static inline ecs::World* world = nullptr;
  static inline ecs::Entity next{};
  static void AutoReset(Relay& r) {
    if (r.Value == -1 && world) world->Add<Relay>(next);
    r.Value = 0;
  }
};

// Owners spread over several words of the owner bits, some holding a second component. The
// removal runs from the highest index down; the hook of a low owner adds a high one.
TEST_F(WorldTest, DelAllTakesEveryOwnerIncludingOnesItsHooksAdd) {
  std::vector<ecs::Entity> all;
  for (int i = 0; i < 300; ++i) all.push_back(_world.NewEntity());
  for (int i = 0; i < 300; i += 7) _world.Add<Relay>(all[i]).Value = i + 1;
  for (int i = 0; i < 300; i += 21) _world.Add<Health>(all[i]);
  _world.Add<Relay>(all[5]).Value = -1;
  Relay::world = &_world;
  Relay::next = all[299];
  ecs::FilterView& both = _world.Filter<ecs::Inc<Relay, Health>>();
  EXPECT_EQ(both.Count(), 15);

  _world.DelAll<Relay>();
  Relay::world = nullptr;

  EXPECT_EQ(_world.GetPool<Relay>().Count(), 0);
  EXPECT_TRUE(both.IsEmpty());
  for (int i = 0; i < 300; ++i) {
    const bool hadOnlyRelay = (i % 7 == 0 && i % 21 != 0) || i == 5 || i == 299;
    EXPECT_EQ(_world.IsAlive(all[i]), !hadOnlyRelay) << i;
  }
  // A filter made afterwards finds the owners of the component again, in index order.
  _world.Add<Relay>(all[200]);
  _world.Add<Relay>(all[3]);
  EXPECT_EQ(_world.Filter<ecs::Inc<Relay>>().First(), all[3]);
}

}  // namespace
