// The whole headless game frame in steady state: the runtime loop with the game scene's world,
// its providers, the UI, physics and tweens installed as the game runs them. Reports the time
// per frame and the heap allocations per frame (the target is none).
#include <benchmark/benchmark.h>

#include "app/AppTypes.h"
#include "engine/anim/AnimationUpdater.h"
#include "engine/assets/ProjectSettings.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Paths.h"
#include "engine/platform/PrefsStore.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/RenderBackend.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/Ui.h"
#include "support/AllocationCounter.h"

namespace {

void BM_GameFrame(benchmark::State& state) {
  engine::Log::SetQuiet(true);
  engine::Runtime runtime;
  app::RegisterAllTypes(engine::TypeRegistry::Instance());
  engine::InstallAssets(runtime);
  engine::InstallTweens(runtime);
  engine::InstallAnimation(runtime);
  auto render = engine::InstallNullRenderer(runtime);
  engine::UiHooks ui = engine::InstallUi(runtime);
  runtime.Scenes().LoadScene(0);
  benchsupport::CountAllocationsPerRun(
      state, 300, [&] { runtime.Frame(); }, "allocs_per_frame");
  state.SetLabel(runtime.Scenes().ActiveScene()->Name());
  runtime.Shutdown();
  engine::UninstallUi(runtime, ui);
}
BENCHMARK(BM_GameFrame);

}  // namespace

BENCHMARK_MAIN();
