// Renderer costs on a level-sized scene: building a camera's draw list on the CPU (against
// the bare cost of reading every renderer's world matrix), particle simulation, and a whole
// OpenGL frame when a display exists. "allocs_per_run" must be 0 in steady state.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/GlRenderDevice.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/TextMesh.h"
#include "support/AllocationCounter.h"

namespace {

using namespace engine;

constexpr int Blocks = 400;

// Blocks in a few shared materials and shapes, two slingshot bands, a trajectory, two
// effects and a label: roughly what a busy level shows.
struct Level {
  Camera* View = nullptr;
  std::vector<MeshRenderer*> Renderers;

  Level() {
    auto* c = Object::Create("camera");
    c->GetTransform().SetPosition({0, 4, -12});
    c->GetTransform().SetEulerAngles({15, 0, 0});
    View = &c->AddComponent<Camera>();
    std::shared_ptr<Material> materials[3] = {
        std::make_shared<Material>(Color{0.8f, 0.5f, 0.3f, 1}),
        std::make_shared<Material>(Color{0.3f, 0.6f, 0.9f, 1}),
        std::make_shared<Material>(Color{0.9f, 0.9f, 0.9f, 1})};
    auto glass = std::make_shared<Material>(Color{1, 1, 1, 0.5f});
    const char* meshes[3] = {"box", "sphere", "capsule"};
    for (int i = 0; i < Blocks; ++i) {
      auto* o = Object::Create("block");
      const int row = i / 20;
      o->GetTransform().SetPosition({float(i % 20) - 10, float(row) * 0.5f, float(i % 7)});
      auto& r = o->AddComponent<MeshRenderer>();
      r.SetMesh(meshes[i % 3]);
      // One in twenty is see-through: those sort back to front and batch less.
      r.SetSharedMaterial(i % 20 == 0 ? glass : materials[(i / 3) % 3]);
      Renderers.push_back(&r);
    }
    for (int k = 0; k < 3; ++k) {
      auto& line = Object::Create("line")->AddComponent<LineRenderer>();
      line.SetPositionCount(k == 2 ? 15 : 2);
      for (int p = 0; p < line.PositionCount(); ++p) line.SetPosition(p, {float(p), 1, float(k)});
    }
    for (int k = 0; k < 2; ++k) {
      auto& fx = Object::Create("fx")->AddComponent<ParticleSystem>();
      fx.Looping = true;
      fx.RateOverTime = 100;
      fx.StartLifetime = {2, 2};
      fx.Simulate(2.5f);
    }
    auto& label = Object::Create("label")->AddComponent<TextMesh>();
    label.Text = "Level 12";
  }
};

// A runtime with the null renderer, which keeps the live renderers and the fonts.
struct RenderRuntime : Runtime {
  RenderRuntime() { Add(MakeNullRenderer(*this)); }
};

double SecondsPerRun(int runs, const auto& fn) {
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < runs; ++i) fn();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / runs;
}

// Baseline of BM_DrawListBuild: the world matrices it must read anyway.
void BM_BaselineWorldMatrices(benchmark::State& state) {
  RenderRuntime runtime;
  Level level;
  for (auto _ : state) {
    for (MeshRenderer* r : level.Renderers) {
      Mat4 m = r->GetTransform().LocalToWorld();
      benchmark::DoNotOptimize(m);
    }
  }
  state.counters["renderers"] = Blocks;
}
BENCHMARK(BM_BaselineWorldMatrices);

void BM_DrawListBuild(benchmark::State& state) {
  RenderRuntime runtime;
  Level level;
  DrawList list;
  list.Build(*level.View);  // Warm: buffers reach their size, glyphs are rasterised.
  benchsupport::AllocationCounter counter;
  counter.Start();
  long runs = 0;
  for (auto _ : state) {
    list.Build(*level.View);
    benchmark::DoNotOptimize(list.Instances().data());
    ++runs;
  }
  counter.Stop();
  state.counters["allocs_per_run"] =
      static_cast<double>(counter.Count()) / static_cast<double>(runs);
  state.counters["batches"] = static_cast<double>(list.MeshBatches().size());
  double build = SecondsPerRun(500, [&] { list.Build(*level.View); });
  double matrices = SecondsPerRun(500, [&] {
    for (MeshRenderer* r : level.Renderers)
      benchmark::DoNotOptimize(r->GetTransform().LocalToWorld());
  });
  state.counters["x_baseline"] = build / matrices;
}
BENCHMARK(BM_DrawListBuild);

void BM_ParticleSimulate(benchmark::State& state) {
  RenderRuntime runtime;
  auto& fx = Object::Create("fx")->AddComponent<ParticleSystem>();
  fx.Looping = true;
  fx.RateOverTime = 500;
  fx.StartLifetime = {2, 2};
  fx.GravityModifier = 1;
  fx.Simulate(3);
  benchsupport::AllocationCounter counter;
  counter.Start();
  long runs = 0;
  for (auto _ : state) {
    fx.Simulate(1.0f / 60);
    ++runs;
  }
  counter.Stop();
  state.counters["particles"] = fx.ParticleCount();
  state.counters["allocs_per_run"] =
      static_cast<double>(counter.Count()) / static_cast<double>(runs);
}
BENCHMARK(BM_ParticleSimulate);

void BM_GlFrame(benchmark::State& state) {
  Runtime runtime;
  auto backend = std::getenv("DISPLAY") ? MakeGlRenderer(runtime, {}) : nullptr;
  if (!backend) {
    state.SkipWithError("no display or no OpenGL 3.3 here");
    return;
  }
  runtime.Add(std::move(backend));
  Level level;
  for (int i = 0; i < 10; ++i) runtime.Frame();
  benchsupport::AllocationCounter counter;
  counter.Start();
  long runs = 0;
  for (auto _ : state) {
    runtime.Frame();
    ++runs;
  }
  counter.Stop();
  const auto& stats = static_cast<GlRenderDevice&>(Renderer::Device()).Stats();
  state.counters["draw_calls"] = stats.DrawCalls;
  state.counters["instances"] = stats.Instances;
  state.counters["allocs_per_run"] =
      static_cast<double>(counter.Count()) / static_cast<double>(runs);
}
BENCHMARK(BM_GlFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
