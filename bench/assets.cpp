// Loading and copying a 200-object prefab: file read, JSON parse, template build, Instantiate.
// Figures: time per iteration; "objects" is the tree size. BuildParsed is the main thread's
// share of an async load (the loader thread reads and parses). ParseText is the loader's parse
// of the file's text, its nesting check included; its baseline is the JSON parse alone.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetBuild.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetTypes.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Runtime.h"
#include "engine/reflect/TypeRegistry.h"

namespace {

using nlohmann::json;

// Shared config that the blocks point at through their "config" path, so loading the level also
// brings in a second asset file.
struct BenchConfig : engine::Asset {
  float Scale = 1;
  template <class D>
  static void Describe(D& d) {
    d.Field("scale", &BenchConfig::Scale);
  }
};

// Carries one field of each kind a prefab has to fill in: number, vector, colour, object reference
// and asset reference. The keys given in Describe must match those that Block writes.
class BenchBlock : public engine::Behaviour {
 public:
  float Mass = 1;
  engine::Vec3 Size{1, 1, 1};
  engine::Color Tint;
  // Filled from an "@id" string, such as "@b0", which names another object of the same prefab.
  engine::Ref<engine::Object> Neighbour;
  std::shared_ptr<BenchConfig> Config;
  template <class D>
  static void Describe(D& d) {
    d.Field("mass", &BenchBlock::Mass);
    d.Field("size", &BenchBlock::Size);
    d.Field("tint", &BenchBlock::Tint);
    d.Field("neighbour", &BenchBlock::Neighbour);
    d.Field("config", &BenchBlock::Config);
  }
};

class BenchLabel : public engine::Behaviour {
 public:
  int Id = 0;
  std::string Text;
  template <class D>
  static void Describe(D& d) {
    d.Field("id", &BenchLabel::Id);
    d.Field("text", &BenchLabel::Text);
  }
};

// Changing either group count or the 9 loose blocks changes the tree, but kObjects is a plain
// constant that feeds the "objects" counter, so it must be updated by hand.
constexpr int kGroups = 19;
constexpr int kBlocksPerGroup = 9;  // 1 root + 19 groups + 19 * 9 blocks = 191; + 9 loose = 200.
constexpr int kObjects = 200;

// Spreads the blocks over a grid seven wide: id 10 lands at (3, 1, 8), turned 100 degrees about y,
// with mass 2. In these nested braces, a list made up only of string-led pairs becomes a JSON
// object; other lists, such as the position, become arrays.
json Block(int id, const std::string& neighbour) {
  return {{"id", "b" + std::to_string(id)},
          {"name", "Block" + std::to_string(id)},
          {"transform", {{"position", {id % 7, id / 7, 8}}, {"rotation", {0, id * 10, 0}}}},
          {"components",
           {{{"type", "BenchBlock"},
             {"mass", 1 + id % 3},
             {"size", {1, 0.5, 1}},
             {"tint", "#FFAA00"},
             {"neighbour", neighbour},
             {"config", "bench/config.json"}},
            {{"type", "BenchLabel"}, {"id", id}, {"text", "block"}}}}};
}

// Writes the prefab once into a temp asset root and points the database at it.
std::filesystem::path WriteAssets() {
  auto root = std::filesystem::temp_directory_path() / "ztr-bench-assets";
  std::filesystem::create_directories(root / "bench");
  // The stream is a temporary, so the file is flushed and closed when the statement ends, before
  // anything can read it. Its "type" is the name that Setup registers.
  std::ofstream(root / "bench/config.json") << R"({"kind":"config","type":"BenchConfig"})";
  json children = json::array();
  int id = 0;
  // The id keeps counting across groups, so the grouped blocks are b0 to b170 and each one, b0
  // included, names b0 as its neighbour.
  for (int g = 0; g < kGroups; ++g) {
    json blocks = json::array();
    for (int b = 0; b < kBlocksPerGroup; ++b, ++id) blocks.push_back(Block(id, "@b0"));
    children.push_back({{"name", "Group" + std::to_string(g)}, {"children", blocks}});
  }
  // Continues from id 171 to 179: nine blocks directly under the root, with b1 as their neighbour.
  for (; id < kGroups * kBlocksPerGroup + 9; ++id) children.push_back(Block(id, "@b1"));
  json doc = {{"kind", "prefab"}, {"root", {{"name", "Level"}, {"children", children}}}};
  std::ofstream(root / "bench/level.json") << doc.dump(1);
  return root;
}

// The benchmark's types, registered once, and its asset root, written once.
const std::filesystem::path& Setup() {
  // The library may call a benchmark function several times while it settles on an iteration
  // count. The static local keeps the registration and the file writing to the first call.
  static const std::filesystem::path root = [] {
    auto& r = engine::TypeRegistry::Instance();
    engine::RegisterAssetTypes(r);
    // These names are the "type" strings in the JSON, so both sides must change together.
    r.Asset<BenchConfig>("BenchConfig");
    r.Component<BenchBlock>("BenchBlock");
    r.Component<BenchLabel>("BenchLabel");
    return WriteAssets();
  }();
  return root;
}

// A runtime whose asset cache reads the benchmark's files.
struct AssetRuntime : engine::Runtime {
  // Setup runs as the argument, so the types are registered and the files written before the cache
  // exists.
  AssetRuntime() { Add<engine::AssetCache>(Setup()); }
};

void BM_LoadPrefab(benchmark::State& state) {
  AssetRuntime runtime;
  for (auto _ : state) {
    state.PauseTiming();
    // Empties the cache off the clock, so the timed load cannot be answered by the previous
    // iteration's prefab.
    engine::AssetDatabase::UnloadAll();
    state.ResumeTiming();
    auto prefab = engine::AssetDatabase::Load<engine::Prefab>("bench/level.json");
    benchmark::DoNotOptimize(prefab.get());
  }
  state.counters["objects"] = kObjects;
}

// What an async load leaves to the main thread: building from files already parsed.
void BM_BuildParsedPrefab(benchmark::State& state) {
  AssetRuntime runtime;
  const auto root = engine::AssetDatabase::Root();
  engine::detail::ParsedFiles files;
  // The level's blocks name the config, so both files are read and parsed here, ahead of the timed
  // loop.
  for (const char* key : {"bench/level.json", "bench/config.json"})
    files[key] = engine::detail::ReadAssetFile(root, key);
  for (auto _ : state) {
    state.PauseTiming();
    engine::AssetDatabase::UnloadAll();
    state.ResumeTiming();
    auto prefab = engine::detail::LoadTopLevel("bench/level.json", {}, &files);
    benchmark::DoNotOptimize(prefab.get());
  }
  state.counters["objects"] = kObjects;
}

// Goes through Setup because the parse benchmarks create no runtime, which would otherwise have
// written the file.
std::string PrefabText() {
  std::ifstream in(Setup() / "bench/level.json");
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void BM_ParseText(benchmark::State& state) {
  const std::string text = PrefabText();
  // The parsed document is a temporary that dies within the iteration, so freeing it is timed too.
  // The baseline below does the same, which leaves the difference between the two to the loader's
  // own work.
  for (auto _ : state) benchmark::DoNotOptimize(engine::detail::ParseAssetText(text).Doc);
  state.counters["objects"] = kObjects;
}

void BM_ParseTextBaselineJsonOnly(benchmark::State& state) {
  const std::string text = PrefabText();
  for (auto _ : state) benchmark::DoNotOptimize(json::parse(text));
  state.counters["objects"] = kObjects;
}

void BM_InstantiatePrefab(benchmark::State& state) {
  AssetRuntime runtime;
  // Loaded once outside the loop, so only the copying is timed.
  auto prefab = engine::AssetDatabase::Load<engine::Prefab>("bench/level.json");
  for (auto _ : state) {
    engine::Object* copy = engine::Instantiate(*prefab);
    benchmark::DoNotOptimize(copy);
    state.PauseTiming();
    // Destroying the copy off the clock keeps teardown out of the figure and stops copies from
    // piling up between iterations.
    engine::DestroyImmediate(copy);
    state.ResumeTiming();
  }
  state.counters["objects"] = kObjects;
}

// Joins the load and the copy in one timed span. Each iteration destroys its copy before the next
// one unloads the assets.
void BM_LoadAndInstantiatePrefab(benchmark::State& state) {
  AssetRuntime runtime;
  for (auto _ : state) {
    state.PauseTiming();
    engine::AssetDatabase::UnloadAll();
    state.ResumeTiming();
    auto prefab = engine::AssetDatabase::Load<engine::Prefab>("bench/level.json");
    engine::Object* copy = engine::Instantiate(*prefab);
    benchmark::DoNotOptimize(copy);
    state.PauseTiming();
    engine::DestroyImmediate(copy);
    state.ResumeTiming();
  }
  state.counters["objects"] = kObjects;
}

}  // namespace

BENCHMARK(BM_LoadPrefab)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BuildParsedPrefab)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParseText)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParseTextBaselineJsonOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InstantiatePrefab)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadAndInstantiatePrefab)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
