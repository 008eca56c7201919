// What an analytics event costs the frame. The outbox writes one row and commits it without
// waiting for the disk; the upload worker runs beside it, here against a port that refuses
// (it keeps failing and backing off, as with the network down). Baselines from the same run:
// the development log provider's one line (with the log quiet) and a commit of the preference
// store, which the level start also makes. "allocs_per_run" counts heap allocations per
// iteration once warm.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/platform/PrefsStore.h"
#include "services/analytics/AnalyticsRecorder.h"
#include "services/analytics/LogAnalyticsProvider.h"
#include "support/AllocationCounter.h"
#include "support/BenchRuntime.h"

namespace {

constexpr int kWarmRuns = 8;

struct TempDir {
  TempDir() { std::filesystem::create_directories(dir); }
  ~TempDir() { std::filesystem::remove_all(dir); }
  std::filesystem::path dir = std::filesystem::temp_directory_path() /
                              ("ztr_bench_analytics_" + std::to_string(::getpid()));
};

const services::AnalyticsParameters kLevelStart = {
    {"level_number", std::int64_t{12}}, {"level_name", std::string("[levels/level_12.json]")},
    {"level_count", std::int64_t{40}},  {"level_diff", std::string("regular")},
    {"level_loop", std::int64_t{1}},    {"level_random", std::int64_t{0}}};

void BM_OutboxEvent(benchmark::State& state) {
  TempDir temp;
  services::AnalyticsRecorderOptions options;
  // Full from the start when asked: every write also drops the oldest row.
  options.MaxEvents = state.range(0) ? 64 : 1000000;
  options.Upload.Url = state.range(1) ? "http://127.0.0.1:9/events" : "";
  options.Upload.RetryFirst = std::chrono::milliseconds(5);
  options.Upload.RetryCap = std::chrono::milliseconds(50);
  services::AnalyticsRecorder recorder(temp.dir, options);
  benchsupport::CountAllocationsPerRun(
      state, kWarmRuns, [&] { recorder.Record("metrics", "level_start", kLevelStart); });
}
BENCHMARK(BM_OutboxEvent)->ArgsProduct({{0, 1}, {0, 1}})->ArgNames({"full", "uploading"});

void BM_LogLineBaseline(benchmark::State& state) {
  engine::Log::SetQuiet(true);
  services::LogAnalyticsProvider provider;
  benchsupport::CountAllocationsPerRun(
      state, kWarmRuns, [&] { provider.LevelStart(11, "[levels/level_12.json]", "regular"); });
  engine::Log::SetQuiet(false);
}
BENCHMARK(BM_LogLineBaseline);

void BM_StoreCommitBaseline(benchmark::State& state) {
  TempDir temp;
  benchsupport::BenchRuntime runtime{{.Prefs = temp.dir / engine::PrefsStore::FileName}};
  int value = 0;
  benchsupport::CountAllocationsPerRun(state, kWarmRuns, [&] {
    engine::Prefs::SetInt("levels_starts", ++value);
    engine::Prefs::Save();
  });
}
BENCHMARK(BM_StoreCommitBaseline);

}  // namespace

BENCHMARK_MAIN();
