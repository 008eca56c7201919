// The whole headless game frame in steady state: the runtime loop with the game scene's world,
// its providers, the UI, physics and tweens installed as the game runs them. Reports the time
// per frame and the heap allocations per frame (the target is none).
#include <benchmark/benchmark.h>

#include "app/AppTypes.h"
#include "engine/assets/ProjectSettings.h"
#include "engine/core/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "support/AllocationCounter.h"
#include "support/BenchRuntime.h"

namespace {

void BM_GameFrame(benchmark::State& state) {
  engine::Log::SetQuiet(true);
  app::RegisterAllTypes(engine::TypeRegistry::Instance());
  benchsupport::BenchRuntime runtime({.UiInFrame = true});
  engine::LoadProjectSettings(runtime);
  runtime.Scenes().LoadScene(0);
  benchsupport::CountAllocationsPerRun(
      state, 300, [&] { runtime.Frame(); }, "allocs_per_frame");
  state.SetLabel(runtime.Scenes().ActiveScene()->Name());
  runtime.Shutdown();
}
BENCHMARK(BM_GameFrame);

}  // namespace

BENCHMARK_MAIN();
