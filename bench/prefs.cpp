// What a save costs the frame that asks for it. One changed key is committed to the preference
// store on SQLite (a temporary file); the baseline is the file free, the other case another
// process holding its write lock, where the save fails and stays pending for the next one.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/PrefsStore.h"

namespace {

struct TempFile {
  TempFile() { std::filesystem::create_directories(dir); }
  ~TempFile() { std::filesystem::remove_all(dir); }
  std::filesystem::path File() const { return dir / engine::PrefsStore::FileName; }
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("ztr_bench_prefs_" + std::to_string(::getpid()));
};

void Save(benchmark::State& state, bool held) {
  TempFile temp;
  engine::PrefsStore store(temp.File());
  sqlite3* other = nullptr;
  if (held) {
    sqlite3_open(temp.File().c_str(), &other);
    sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  }
  int value = 0;
  int failed = 0;
  engine::LogCapture log;  // Each failed save logs a line.
  for (auto _ : state) {
    store.SetInt("ls_current_level", ++value);
    if (!store.Save()) ++failed;
    log.Clear();
  }
  state.counters["failed_saves"] = benchmark::Counter(failed, benchmark::Counter::kAvgIterations);
  if (other) {
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
  }
}

void BM_SaveFileFree(benchmark::State& state) {
  Save(state, false);
}
void BM_SaveFileHeldByAnother(benchmark::State& state) {
  Save(state, true);
}

}  // namespace

BENCHMARK(BM_SaveFileFree)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveFileHeldByAnother)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
