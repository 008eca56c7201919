// What coins cost. A wallet write raises a signal and commits the preference store on SQLite
// (a temporary file), as every change of a balance does; the baseline is the same commit
// without the wallet. The currency group's frame with eight coin labels: idle (no signal, the
// steady state) and redrawing after one change. "allocs_per_run" counts heap allocations per
// iteration once warm.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>

#include "core/container/SceneContainer.h"
#include "economy/wallets/CurrencyProvider.h"
#include "economy/wallets/WalletComponents.h"
#include "economy/wallets/WalletUI.h"
#include "economy/wallets/WalletsFacade.h"
#include "ecs/Ecs.h"
#include "engine/core/Runtime.h"
#include "engine/platform/PrefsStore.h"
#include "support/AllocationCounter.h"
#include "support/BenchRuntime.h"

namespace {

constexpr int kWarmRuns = 8;  // Warm pools, filters and the store.

// A fresh temporary directory for the preference store, removed afterwards.
struct TempStore {
  TempStore() { std::filesystem::create_directories(dir); }
  ~TempStore() { std::filesystem::remove_all(dir); }
  std::filesystem::path File() const { return dir / engine::PrefsStore::FileName; }
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("ztr_bench_economy_" + std::to_string(::getpid()));
};

// The currency group as the provider builds it, with eight labels and the end-of-frame removal.
struct CurrencyBench {
  CurrencyBench() {
    auto& scene = engine::Object::Create("Scene")->AddComponent<core::SceneContainer>();
    auto endFrame = std::make_unique<ecs::Systems>(world, "EndFrame");
    systems.Add(provider.GetSystems(world, *endFrame, systems));
    systems.Add(std::move(endFrame));
    systems.Init();
    wallets = scene.Component<economy::WalletsFacade>();
    for (int i = 0; i < 8; ++i) {
      engine::Object* object = engine::Object::Create("Coins");
      auto& label = object->AddComponent<economy::WalletUI>();
      label.Text = &object->AddComponent<engine::Text>();
      label.Wallet = static_cast<economy::WalletType>(i % 2);
      label.Init(world, {});
    }
  }
  ~CurrencyBench() { systems.Destroy(); }

  TempStore store;
  benchsupport::BenchRuntime runtime{{.Prefs = store.File()}};
  ecs::World world;
  ecs::Systems systems{world};
  economy::CurrencyProvider provider;
  std::shared_ptr<economy::WalletsFacade> wallets;
};

void BM_StoreCommitBaseline(benchmark::State& state) {
  TempStore store;
  benchsupport::BenchRuntime runtime{{.Prefs = store.File()}};
  int value = 0;
  benchsupport::CountAllocationsPerRun(state, kWarmRuns, [&] {
    engine::Prefs::SetInt("c_wallet_0", ++value);
    engine::Prefs::Save();
  });
}
BENCHMARK(BM_StoreCommitBaseline);

void BM_WalletWrite(benchmark::State& state) {
  CurrencyBench bench;
  benchsupport::CountAllocationsPerRun(state, kWarmRuns, [&] {
    bench.wallets->Player().Add(1);
    bench.systems.Run();  // Clears the signal, so the world does not grow.
  });
}
BENCHMARK(BM_WalletWrite);

void BM_CurrencyIdleFrame(benchmark::State& state) {
  CurrencyBench bench;
  benchsupport::CountAllocationsPerRun(state, kWarmRuns, [&] { bench.systems.Run(); });
}
BENCHMARK(BM_CurrencyIdleFrame);

void BM_CurrencyRedrawFrame(benchmark::State& state) {
  CurrencyBench bench;
  auto& world = bench.world;
  benchsupport::CountAllocationsPerRun(state, kWarmRuns, [&] {
    world.Add<economy::CurrencyChangedSignal>(world.NewEntity());
    bench.systems.Run();
  });
}
BENCHMARK(BM_CurrencyRedrawFrame);

}  // namespace

BENCHMARK_MAIN();
