// What ads and the network cost a frame: the game waiting at tap to start with no ads against
// the same screen over the test ad network (its timers, the banner over the screens and the
// safe area kept clear of it), and the frame's read of the device's reachability against the
// interface scan the network thread makes instead. A played level is not compared: the play
// differs once an ad stops the game's time.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "app/CommandLine.h"
#include "app/GameHost.h"
#include "engine/core/Log.h"
#include "engine/platform/Network.h"
#include "support/AllocationCounter.h"

namespace {

void BM_WaitingFrameAds(benchmark::State& state) {
  engine::Log::SetQuiet(true);
  const bool ads = state.range(0) != 0;
  const auto data =
      std::filesystem::temp_directory_path() / ("ztr-bench-ads-" + std::to_string(getpid()));
  app::CommandLine cl;
  cl.Headless = true;
  cl.Online = true;
  cl.Level = 5;
  cl.NoAds = !ads;
  cl.Ads = "fill=1";
  cl.DataDir = data.string();
  {
    app::GameHost host(cl);
    // 240 frames: the level spawned, the ads loaded.
    benchsupport::CountAllocationsPerRun(
        state, 240, [&] { host.Frame(); }, "allocs_per_frame");
  }
  state.SetLabel(ads ? "test ad network" : "no ads");
  std::filesystem::remove_all(data);
}
BENCHMARK(BM_WaitingFrameAds)->Arg(0)->Arg(1)->Iterations(2000);

void BM_ReachabilityRead(benchmark::State& state) {
  engine::InterfaceReachability reachability;
  for (auto _ : state) benchmark::DoNotOptimize(reachability.Reachable());
}
BENCHMARK(BM_ReachabilityRead);

void BM_InterfaceScan(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(engine::InterfaceReachability::AnyInterfaceUp());
}
BENCHMARK(BM_InterfaceScan);

}  // namespace

BENCHMARK_MAIN();
