// Service lookups as the game does them: through the scene container, falling back to the
// project container. Baseline: one hash lookup in a plain map from type to object.
#include <benchmark/benchmark.h>

#include <memory>
#include <typeindex>
#include <unordered_map>

#include "core/container/Container.h"

namespace {

// Each N makes a distinct type, and so a separate key for the containers and the baseline map.
template <int N>
struct Service {
  int Value = N;
};

// The comma fold calls Bind once per number, in order.
template <int... Ns>
void BindAll(core::Container& c, std::integer_sequence<int, Ns...>) {
  (c.Bind(std::make_shared<Service<Ns>>()), ...);
}

// Project holds services 0 to 15 and Scene only 100. Project must be declared first: Scene is
// given its address, and members are destroyed in reverse order.
struct Chain {
  core::Container Project;
  core::Container Scene{&Project};
  Chain() {
    BindAll(Project, std::make_integer_sequence<int, 16>());
    Scene.Bind(std::make_shared<Service<100>>());
  }
};

void BM_BaselineMapFind(benchmark::State& state) {
  // Holds the same 17 services as both containers together, but flat.
  std::unordered_map<std::type_index, std::shared_ptr<void>> map;
  [&]<int... Ns>(std::integer_sequence<int, Ns...>) {
    (map.emplace(typeid(Service<Ns>), std::make_shared<Service<Ns>>()), ...);
  }
  (std::make_integer_sequence<int, 16>());
  map.emplace(typeid(Service<100>), std::make_shared<Service<100>>());
  for (auto _ : state) {
    auto it = map.find(typeid(Service<100>));
    // The cast makes a new shared_ptr, so a reference count change is part of the baseline. The
    // lookup needs no end check, as 100 was added above.
    std::shared_ptr<Service<100>> s = std::static_pointer_cast<Service<100>>(it->second);
    benchmark::DoNotOptimize(s);
  }
}
BENCHMARK(BM_BaselineMapFind);

void BM_ComponentBoundHere(benchmark::State& state) {
  Chain chain;
  for (auto _ : state) benchmark::DoNotOptimize(chain.Scene.Component<Service<100>>());
}
BENCHMARK(BM_ComponentBoundHere);

void BM_ComponentFromTopContainer(benchmark::State& state) {
  Chain chain;
  // Service 7 is bound only in Project, so the lookup has to go past Scene.
  for (auto _ : state) benchmark::DoNotOptimize(chain.Scene.Component<Service<7>>());
}
BENCHMARK(BM_ComponentFromTopContainer);

void BM_TryGetComponentMissingEverywhere(benchmark::State& state) {
  Chain chain;
  // 999 is bound in neither container, so this times a miss through the whole chain.
  std::shared_ptr<Service<999>> out;
  for (auto _ : state) benchmark::DoNotOptimize(chain.Scene.TryGetComponent(out));
}
BENCHMARK(BM_TryGetComponentMissingEverywhere);

}  // namespace

BENCHMARK_MAIN();
