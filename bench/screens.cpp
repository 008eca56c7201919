// The screen system's per-frame cost: the UI core group with six live screens and no request
// (the steady state of every frame), and serving one request that switches the main layer's
// screen (hide one, show another, signal UIUpdate). "allocs_per_run" counts heap allocations
// per iteration once warm.
#include <benchmark/benchmark.h>

#include <memory>

#include "ecs/Ecs.h"
#include "engine/core/Runtime.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTypes.h"
#include "support/AllocationCounter.h"
#include "support/BenchRuntime.h"
#include "ui/UiGameTypes.h"
#include "ui/core/UICore.h"

namespace {

using namespace UICoreECS;

constexpr int kWarmRuns = 8;  // Warm pools and filters.

// Six screens over two layers, built from one plain template (empty switcher chains).
struct ScreenBench {
  ScreenBench() {
    engine::RegisterUiTypes(engine::TypeRegistry::Instance());
    gameui::RegisterGameUiTypes(engine::TypeRegistry::Instance());
    engine::Object* holder = engine::Object::Create("Templates");
    holder->SetActive(false);
    engine::Object* screenTemplate = engine::Object::Create("Screen");
    screenTemplate->SetParent(holder, false);
    screenTemplate->AddComponent<engine::RectTransform>();
    ECSUIScreen* screen = &screenTemplate->AddComponent<ECSUIScreen>();
    auto collection = std::make_shared<ScreensCollection>();
    for (int layer : {1, 4}) {
      ScreenCollectionLayer& l = collection->Layers.emplace_back();
      l.LayerID = layer;
      for (int id = 0; id < 3; ++id) l.Screens.push_back({id, screen});
    }
    engine::Object* root = engine::Object::Create("UIRoot");
    root->AddComponent<engine::RectTransform>();
    group.DelHere<ScreenUpdateTag>().Add<ScreenSwitchSystem>(
        collection, engine::TransformRef(root->GetTransform()));
    group.Add(std::move(endFrameGroup));
    group.Init();
    for (int layer : {1, 4})
      for (int id = 0; id < 3; ++id) {
        RequestScreen(world, layer, id);
        group.Run();
      }
  }
  ~ScreenBench() { group.Destroy(); }

  benchsupport::BenchRuntime runtime;
  ecs::World world;
  ecs::Systems group{world, "UICore"};
  std::unique_ptr<ecs::Systems> endFrameGroup = [this] {
    auto g = std::make_unique<ecs::Systems>(world, "EndFrame");
    g->DelHere<UIUpdate>();
    return g;
  }();
};

void BM_UICoreIdleFrame(benchmark::State& state) {
  ScreenBench bench;
  benchsupport::CountAllocationsPerRun(state, kWarmRuns, [&] { bench.group.Run(); });
}
BENCHMARK(BM_UICoreIdleFrame);

void BM_UICoreSwitchScreen(benchmark::State& state) {
  ScreenBench bench;
  int id = 0;
  benchsupport::CountAllocationsPerRun(state, kWarmRuns, [&] {
    id = (id + 1) % 3;
    RequestScreen(bench.world, static_cast<MainScreens>(id));
    bench.group.Run();
  });
}
BENCHMARK(BM_UICoreSwitchScreen);

}  // namespace

BENCHMARK_MAIN();
