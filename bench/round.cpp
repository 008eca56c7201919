// A whole headless frame while the bot plays the largest shipped level: towers, dummies, balls
// in flight, clouds. Reports time per frame and heap allocations per frame; argument 1 times
// every system as the developer inspector does while open.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "app/GameHost.h"
#include "ecs/Systems.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "support/AllocationCounter.h"

namespace {

void BM_PlayedFrame(benchmark::State& state) {
  engine::Log::SetQuiet(true);
  const auto data =
      std::filesystem::temp_directory_path() / ("ztr-bench-round-" + std::to_string(getpid()));
  app::CommandLine cl;
  cl.Headless = true;
  cl.Autoplay = true;
  cl.Level = 5;  // The sixth level: two towers and three dummies.
  cl.DataDir = data.string();
  {
    app::GameHost host(cl);
    for (int i = 0; i < 240; ++i) host.Frame();  // Spawn, start, first shot.
    ecs::Systems::SetTimed(state.range(0) != 0);
    benchsupport::AllocationCounter counter;
    long frames = 0;
    for (auto _ : state) {
      counter.Start();
      host.Frame();
      counter.Stop();
      ++frames;
      if (host.Runtime().QuitRequested()) state.SkipWithError("the bot finished the funnel");
    }
    state.counters["allocs_per_frame"] = static_cast<double>(counter.Count()) / frames;
    ecs::Systems::SetTimed(false);
  }
  std::filesystem::remove_all(data);
}
BENCHMARK(BM_PlayedFrame)->Arg(0)->Arg(1)->Iterations(2000);

}  // namespace

BENCHMARK_MAIN();
