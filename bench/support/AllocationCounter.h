#pragma once

#include <benchmark/benchmark.h>

namespace benchsupport {

// Counts global heap allocations made between Start and Stop, on any thread; linking the
// bench support library replaces the global operator new and malloc, calloc and realloc for
// the whole benchmark program (mapped pages, as the ECS uses past 256 KB, are not counted).
class AllocationCounter {
 public:
  AllocationCounter();
  void Start();
  void Stop();
  long Count() const;
};

// Runs fn warmRuns times uncounted, so pools and caches reach their size, then once per
// benchmark iteration with counting on; reports the mean under counterName.
template <class Fn>
void CountAllocationsPerRun(benchmark::State& state, int warmRuns, Fn fn,
                            const char* counterName = "allocs_per_run") {
  for (int i = 0; i < warmRuns; ++i) fn();
  AllocationCounter counter;
  long runs = 0;
  for (auto _ : state) {
    counter.Start();
    fn();
    counter.Stop();
    ++runs;
  }
  state.counters[counterName] = runs ? static_cast<double>(counter.Count()) / runs : 0;
}

}  // namespace benchsupport
