// The game in its window on the real clock, run for a fixed wall time: frames per second, the
// process's CPU seconds per wall second ("cores", every thread counted), and per frame the
// medians of the whole frame, its wait for the next beat and the rest ("busy_ms"). Arg 0 runs
// the loop unpaced (no target frame rate, as before pacing); 60 is the rate the game sets.
// Needs a display: scripts/bench runs it under Xvfb when there is none.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/CommandLine.h"
#include "app/GameHost.h"
#include "engine/core/FrameProbe.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "support/Stats.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kWallTime = std::chrono::seconds(3);
constexpr int kBootFrames = 120;

Clock::duration gWait{};

void RecordWait(engine::ProbePoint point, Clock::duration elapsed) {
  if (point == engine::ProbePoint::FrameWait) gWait += elapsed;
}

double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

using benchsupport::Median;
using benchsupport::Ms;

void BM_PacedWindowLoop(benchmark::State& state) {
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("no display (scripts/bench runs this under xvfb-run)");
    return;
  }
  engine::Log::SetQuiet(true);
  const auto data =
      std::filesystem::temp_directory_path() / ("ztr-bench-pacing-" + std::to_string(getpid()));
  app::CommandLine cl;
  cl.DataDir = data.string();
  std::vector<double> frames, waits, busy;
  double cpu = 0, wall = 0;
  for (auto _ : state) {
    app::GameHost host(cl);
    if (host.Headless()) {
      state.SkipWithError("no window could be opened");
      break;
    }
    for (int i = 0; i < kBootFrames; ++i) host.Frame();
    const int fps = static_cast<int>(state.range(0));
    engine::Time::SetTargetFrameRate(fps > 0 ? fps : -1);
    engine::FrameProbe::SetSink(&RecordWait);
    const double cpuStart = CpuSeconds();
    const Clock::time_point start = Clock::now();
    for (Clock::time_point now = start; now - start < kWallTime;) {
      gWait = {};
      host.Frame();
      const Clock::time_point end = Clock::now();
      frames.push_back(Ms(end - now));
      waits.push_back(Ms(gWait));
      busy.push_back(Ms(end - now - gWait));
      now = end;
    }
    wall += std::chrono::duration<double>(Clock::now() - start).count();
    cpu += CpuSeconds() - cpuStart;
    engine::FrameProbe::SetSink(nullptr);
  }
  std::filesystem::remove_all(data);
  state.counters["fps"] = wall > 0 ? static_cast<double>(frames.size()) / wall : 0;
  state.counters["cores"] = wall > 0 ? cpu / wall : 0;
  state.counters["frame_ms"] = Median(frames);
  state.counters["wait_ms"] = Median(waits);
  state.counters["busy_ms"] = Median(busy);
}
BENCHMARK(BM_PacedWindowLoop)->Arg(0)->Arg(60)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
