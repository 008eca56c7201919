// Cold start headless: a fresh process (this program run again as a child) from fork to the
// end of its first frame ("start_ms"), the median of several starts. The split: "main_ms"
// until main runs (loading and initialising libraries), "boot_ms" building the game host
// (runtime, services, devices), "frame_ms" its first frame.
#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameHost.h"
#include "engine/core/Log.h"
#include "support/Stats.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kChildFlag = "--startup-child";
constexpr int kStarts = 15;

using benchsupport::Median;
using benchsupport::Ms;

// In the child: boots, runs one frame, writes its split to `fd` and leaves without shutting
// down, which is not part of a start.
[[noreturn]] void RunChild(int fd, const char* dataDir, long long forkedAt) {
  const Clock::time_point start = Clock::now();
  const double toMain = Ms(start - Clock::time_point(Clock::duration(forkedAt)));
  engine::Log::SetQuiet(true);
  app::CommandLine cl;
  cl.Headless = true;
  cl.DataDir = dataDir;
  auto* host = new app::GameHost(cl);
  const Clock::time_point booted = Clock::now();
  host->Frame();
  const Clock::time_point framed = Clock::now();
  char line[64];
  const int n = std::snprintf(line, sizeof line, "%f %f %f\n", toMain, Ms(booted - start),
                              Ms(framed - booted));
  if (write(fd, line, static_cast<size_t>(n)) != n) std::_Exit(2);
  std::_Exit(0);
}

std::string gSelf;

void BM_ColdStartToFirstFrame(benchmark::State& state) {
  const auto data =
      std::filesystem::temp_directory_path() / ("ztr-bench-startup-" + std::to_string(getpid()));
  std::filesystem::create_directories(data);
  std::vector<double> total, toMain, boot, frame;
  for (auto _ : state) {
    for (int i = 0; i < kStarts; ++i) {
      int fds[2];
      if (pipe(fds) != 0) {
        state.SkipWithError("no pipe");
        return;
      }
      const Clock::time_point start = Clock::now();
      const pid_t child = fork();
      if (child == 0) {
        close(fds[0]);
        const std::string fd = std::to_string(fds[1]);
        const std::string at = std::to_string(start.time_since_epoch().count());
        execl(gSelf.c_str(), gSelf.c_str(), kChildFlag, fd.c_str(), data.c_str(), at.c_str(),
              nullptr);
        std::_Exit(127);
      }
      close(fds[1]);
      char buffer[64] = {};
      const ssize_t got = read(fds[0], buffer, sizeof buffer - 1);
      const Clock::time_point end = Clock::now();
      close(fds[0]);
      int status = 0;
      waitpid(child, &status, 0);
      double m = 0, b = 0, f = 0;
      if (got <= 0 || std::sscanf(buffer, "%lf %lf %lf", &m, &b, &f) != 3) {
        state.SkipWithError("the child did not reach its first frame");
        return;
      }
      total.push_back(Ms(end - start));
      toMain.push_back(m);
      boot.push_back(b);
      frame.push_back(f);
    }
  }
  std::filesystem::remove_all(data);
  state.counters["start_ms"] = Median(total);
  state.counters["main_ms"] = Median(toMain);
  state.counters["boot_ms"] = Median(boot);
  state.counters["frame_ms"] = Median(frame);
}
BENCHMARK(BM_ColdStartToFirstFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (argc == 5 && std::strcmp(argv[1], kChildFlag) == 0)
    RunChild(std::atoi(argv[2]), argv[3], std::atoll(argv[4]));
  gSelf = std::filesystem::canonical("/proc/self/exe").string();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
