// Level loading's frame costs: the level group on a frame with nothing to do (every frame of a
// round pays it; "allocs_per_run" counts heap allocations once warm), and a whole level swap of
// a generated level with N elements: the request frame, then the frame that instantiates the
// new level, binds every element to an entity and destroys and unloads the old one. "Warm"
// swaps the level for a copy of itself (the asset stays cached); "Cold" alternates two levels,
// so every swap parses one from disk again.
//
// Index: [Section] The world, [Section] Benchmarks.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "bridge/BridgeTypes.h"
#include "bridge/time/TimeService.h"
#include "bridge/time/UTimeSystem.h"
#include "ecs/Ecs.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetLoader.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/GameTypes.h"
#include "game/levels/ConfigLevels.h"
#include "game/levels/LevelComponents.h"
#include "game/levels/LevelSpawnerProvider.h"
#include "game/world/SessionData.h"
#include "services/remoteconfig/RemoteConfigManager.h"
#include "support/AllocationCounter.h"
#include "support/BenchRuntime.h"

namespace {

// [Section] The world

// Rows of blocks, each with a view element, under one root.
void WriteLevel(const std::filesystem::path& file, int elements) {
  std::ofstream out(file);
  out << R"({ "kind": "prefab", "root": { "name": "Level", "children": [)";
  for (int i = 0; i < elements; ++i) {
    out << (i ? "," : "") << R"({ "name": "Block", "transform": { "position": [)" << i % 10 << ", "
        << i / 10 << R"(, 8] }, "components": [ { "type": "ViewElement", "id": "block" } ],)"
        << R"( "children": [ { "name": "Detail" } ] })";
  }
  out << "] } }";
}

class SystemsHost final : public engine::Behaviour {
 public:
  void Update() override { Group->Run(); }
  ecs::Systems* Group = nullptr;
};

struct LevelBench {
  LevelBench(int elements, bool alternate) {
    bridge::RegisterBridgeTypes(engine::TypeRegistry::Instance());
    game::RegisterGameTypes(engine::TypeRegistry::Instance());
    std::filesystem::create_directories(root);
    WriteLevel(root / "a.json", elements);
    WriteLevel(root / "b.json", elements);

    engine::Object::Create("RemoteConfig")
        ->AddComponent<services::RemoteConfigManager>()
        .SetDefaultValues(std::make_shared<services::RemoteConfigDefaults>());
    auto funnel = std::make_shared<game::LevelList>();
    funnel->SetLevels(alternate ? std::vector<std::string>{"a.json", "b.json"}
                                : std::vector<std::string>{"a.json"});
    auto config = std::make_shared<game::ConfigLevels>();
    config->SetLevelFunnels({funnel});
    auto& provider = engine::Object::Create("Levels")->AddComponent<game::LevelSpawnerProvider>();
    provider.SetConfigLevels(config);
    auto endFrame = std::make_unique<ecs::Systems>(world, "EndFrame");
    systems.Add<bridge::UTimeSystem>();
    systems.Add(provider.GetSystems(world, *endFrame, systems));
    systems.Add(std::move(endFrame));
    systems.Inject(std::make_shared<bridge::TimeService>());
    systems.Inject(std::make_shared<game::SessionData>());
    systems.Init();
    progression = provider.Progression().get();
    engine::Object::Create("Host")->AddComponent<SystemsHost>().Group = &systems;
    Swap();
  }
  ~LevelBench() {
    systems.Destroy();
    std::filesystem::remove_all(root);
  }

  // Frames of half a second, so the frame after the request is past the loading floor.
  void Swap() {
    ++progression->CurrentLevel;
    world.Add<game::SpawnLevelSignal>(world.NewEntity());
    runtime.Frame(0.5f);
    engine::AssetLoader::WaitForParsing();
    runtime.Frame(0.5f);
    log.Clear();
  }

  std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("ztr_bench_levels_" + std::to_string(::getpid()));
  // Keeps the per-swap lines off the terminal.
  engine::LogCapture log;
  benchsupport::BenchRuntime runtime{{.Assets = root}};
  ecs::World world;
  ecs::Systems systems{world};
  game::LevelProgressionInfo* progression = nullptr;
};

// [Section] Benchmarks

void BM_LevelGroupIdleFrame(benchmark::State& state) {
  LevelBench bench(100, false);
  ecs::Systems& group = *dynamic_cast<ecs::Systems*>(bench.systems.Members()[1]);
  benchsupport::CountAllocationsPerRun(state, 8, [&] { group.Run(); });
}
BENCHMARK(BM_LevelGroupIdleFrame);

void BM_LevelSwapWarm(benchmark::State& state) {
  LevelBench bench(static_cast<int>(state.range(0)), false);
  for (auto _ : state) bench.Swap();
  state.counters["elements"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_LevelSwapWarm)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_LevelSwapCold(benchmark::State& state) {
  LevelBench bench(static_cast<int>(state.range(0)), true);
  for (auto _ : state) bench.Swap();
  state.counters["elements"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_LevelSwapCold)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
