// Entity-world costs on a million entities, and heap allocations of a steady-state frame.
// Figures: "per_item" is seconds per entity (or per operation); "allocs_per_run" must be 0.
//
// Index: [Section] A million entities, [Section] Steady-state frame.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "ecs/Ecs.h"
#include "support/AllocationCounter.h"

namespace {

constexpr int kEntities = 1'000'000;

struct Position {
  float X = 0, Y = 0, Z = 0;
};
struct Velocity {
  float X = 1, Y = 2, Z = 3;
};
struct Frozen {};

using Moving = ecs::Inc<Position, Velocity>;

void PerItem(benchmark::State& state, double itemsPerIteration) {
  state.counters["per_item"] =
      benchmark::Counter(itemsPerIteration, benchmark::Counter::kIsIterationInvariantRate |
                                                benchmark::Counter::kInvert);
}

void Populate(ecs::World& world, int count) {
  for (int i = 0; i < count; ++i) {
    const ecs::Entity e = world.NewEntity();
    world.Add<Position>(e);
    world.Add<Velocity>(e);
  }
}

// [Section] A million entities

void BM_IterateTwoComponents(benchmark::State& state) {
  ecs::World world;
  Populate(world, kEntities);
  ecs::Filter<Moving> moving(world);
  for (auto _ : state) {
    for (ecs::Entity e : moving) {
      Position& p = moving.Get<Position>(e);
      const Velocity& v = moving.Get<Velocity>(e);
      p.X += v.X;
      p.Y += v.Y;
      p.Z += v.Z;
    }
    benchmark::ClobberMemory();
  }
  PerItem(state, kEntities);
}
BENCHMARK(BM_IterateTwoComponents)->Unit(benchmark::kMillisecond);

// Baseline for the two loops above: the same data in plain arrays, walked through a list of
// handles the way a filter does, with no ownership checks.
void BM_IterateBaselineArrays(benchmark::State& state) {
  std::vector<ecs::Entity> handles(kEntities);
  std::vector<Position> positions(kEntities + 1);
  std::vector<Velocity> velocities(kEntities + 1);
  for (uint32_t i = 0; i < kEntities; ++i) handles[i] = ecs::Entity{i + 1, 1};
  for (auto _ : state) {
    for (ecs::Entity e : handles) {
      Position& p = positions[e.Index];
      const Velocity& v = velocities[e.Index];
      p.X += v.X;
      p.Y += v.Y;
      p.Z += v.Z;
    }
    benchmark::ClobberMemory();
  }
  PerItem(state, kEntities);
}
BENCHMARK(BM_IterateBaselineArrays)->Unit(benchmark::kMillisecond);

// The same loop through the world's checked access (generation test on every read).
void BM_IterateTwoComponentsChecked(benchmark::State& state) {
  ecs::World world;
  Populate(world, kEntities);
  ecs::FilterView& moving = world.Filter<Moving>();
  ecs::Pool<Position>& positions = world.GetPool<Position>();
  ecs::Pool<Velocity>& velocities = world.GetPool<Velocity>();
  for (auto _ : state) {
    for (ecs::Entity e : moving) {
      Position& p = positions.Get(e);
      const Velocity& v = velocities.Get(e);
      p.X += v.X;
      p.Y += v.Y;
      p.Z += v.Z;
    }
    benchmark::ClobberMemory();
  }
  PerItem(state, kEntities);
}
BENCHMARK(BM_IterateTwoComponentsChecked)->Unit(benchmark::kMillisecond);

// Into a brand-new world (pools and filters grow as they go), with a filter watching.
void BM_CreateEntityWithTwoComponents(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto world = std::make_unique<ecs::World>();
    world->Filter<Moving>();
    state.ResumeTiming();
    Populate(*world, kEntities);
    state.PauseTiming();
    world.reset();
    state.ResumeTiming();
  }
  PerItem(state, kEntities);
}
BENCHMARK(BM_CreateEntityWithTwoComponents)->Unit(benchmark::kMillisecond);

// The same, with the world told the count up front, as a level load does.
void BM_CreateEntityWithTwoComponentsReserved(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto world = std::make_unique<ecs::World>();
    world->Filter<Moving>();
    world->GetPool<Position>();
    world->GetPool<Velocity>();
    state.ResumeTiming();
    world->Reserve(kEntities);
    Populate(*world, kEntities);
    state.PauseTiming();
    world.reset();
    state.ResumeTiming();
  }
  PerItem(state, kEntities);
}
BENCHMARK(BM_CreateEntityWithTwoComponentsReserved)->Unit(benchmark::kMillisecond);

// Into a world whose entities and slots were all used and freed before.
void BM_CreateEntityWithTwoComponentsRecycled(benchmark::State& state) {
  ecs::World world;
  world.Filter<Moving>();
  for (auto _ : state) {
    Populate(world, kEntities);
    state.PauseTiming();
    world.DelAll<Position>();
    world.DelAll<Velocity>();
    state.ResumeTiming();
  }
  PerItem(state, kEntities);
}
BENCHMARK(BM_CreateEntityWithTwoComponentsRecycled)->Unit(benchmark::kMillisecond);

// Adding and removing a tag; with argument 1, two filters watch it (one includes it, one
// excludes it), so every change also moves an entity between them.
void WatchFrozen(ecs::World& world, benchmark::State& state) {
  if (state.range(0) == 0) return;
  world.Filter<Moving, ecs::Exc<Frozen>>();
  world.Filter<ecs::Inc<Frozen>>();
}

void BM_AddComponent(benchmark::State& state) {
  ecs::World world;
  Populate(world, kEntities);
  WatchFrozen(world, state);
  ecs::FilterView& all = world.Filter<Moving>();
  for (auto _ : state) {
    for (ecs::Entity e : all) world.Add<Frozen>(e);
    state.PauseTiming();
    for (ecs::Entity e : all) world.Del<Frozen>(e);
    state.ResumeTiming();
  }
  PerItem(state, kEntities);
}
BENCHMARK(BM_AddComponent)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_RemoveComponent(benchmark::State& state) {
  ecs::World world;
  Populate(world, kEntities);
  WatchFrozen(world, state);
  ecs::FilterView& all = world.Filter<Moving>();
  for (auto _ : state) {
    state.PauseTiming();
    for (ecs::Entity e : all) world.Add<Frozen>(e);
    state.ResumeTiming();
    for (ecs::Entity e : all) world.Del<Frozen>(e);
  }
  PerItem(state, kEntities);
}
BENCHMARK(BM_RemoveComponent)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// [Section] Steady-state frame

struct Spark {};
struct Lifetime {
  int Frames = 3;
};

class Mover final : public ecs::IRunSystem {
 public:
  void Run(ecs::Systems&) override {
    for (ecs::Entity e : _moving) _moving.Get<Position>(e).X += _moving.Get<Velocity>(e).X;
  }

 private:
  ecs::Filter<Moving> _moving{this};
};

// Every frame: a one-frame spark, and a short-lived entity that ages out a few frames later.
class Spawner final : public ecs::IRunSystem {
 public:
  void Run(ecs::Systems&) override {
    _world->Add<Spark>(_world->NewEntity());
    const ecs::Entity e = _world->NewEntity();
    _world->Add<Position>(e);
    _world->Add<Lifetime>(e);
  }

 private:
  ecs::Inject<ecs::World> _world{this};
};

class Ager final : public ecs::IRunSystem {
 public:
  void Run(ecs::Systems& systems) override {
    for (ecs::Entity e : _aging) {
      if (--_aging.Get<Lifetime>(e).Frames <= 0) systems.GetWorld().DelEntity(e);
    }
  }

 private:
  ecs::Filter<ecs::Inc<Lifetime>> _aging{this};
};

void BM_RunAllocations(benchmark::State& state) {
  ecs::World world;
  Populate(world, 1000);
  auto endFrame = std::make_unique<ecs::Systems>(world, "EndFrame");
  endFrame->DelHere<Spark>();
  ecs::Systems systems(world);
  systems.Add<Spawner>().Add<Mover>().Add<Ager>().Add(std::move(endFrame));
  systems.Init();
  benchsupport::CountAllocationsPerRun(state, 100, [&] { systems.Run(); });
  systems.Destroy();
}
BENCHMARK(BM_RunAllocations);

}  // namespace

BENCHMARK_MAIN();
