// The screen system's per-frame cost: the UI core group with six live screens and no request
// (the steady state of every frame), and serving one request that switches the main layer's
// screen (hide one, show another, signal UIUpdate). "allocs_per_run" counts heap allocations
// per iteration once warm.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

#include "ecs/Ecs.h"
#include "engine/core/Runtime.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTypes.h"
#include "ui/UiGameTypes.h"
#include "ui/core/UICore.h"

// [Section] Allocation counting: every global allocation while counting is on.

namespace {
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};

void* Allocate(std::size_t size, std::size_t align) {
  if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
  size = size ? size : 1;
  void* p = align > alignof(std::max_align_t)
                ? std::aligned_alloc(align, (size + align - 1) / align * align)
                : std::malloc(size);
  if (!p) throw std::bad_alloc();
  return p;
}
}  // namespace

void* operator new(std::size_t size) {
  return Allocate(size, 0);
}
void* operator new[](std::size_t size) {
  return Allocate(size, 0);
}
void* operator new(std::size_t size, std::align_val_t align) {
  return Allocate(size, static_cast<std::size_t>(align));
}
void* operator new[](std::size_t size, std::align_val_t align) {
  return Allocate(size, static_cast<std::size_t>(align));
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
  std::free(p);
}

namespace {

using namespace UICoreECS;

template <class Fn>
void CountAllocations(benchmark::State& state, Fn fn) {
  for (int i = 0; i < 8; ++i) fn();  // Warm pools and filters.
  allocations = 0;
  long runs = 0;
  for (auto _ : state) {
    counting = true;
    fn();
    counting = false;
    ++runs;
  }
  state.counters["allocs_per_run"] = runs ? static_cast<double>(allocations.load()) / runs : 0;
}

// Six screens over two layers, built from one plain template (empty switcher chains).
struct ScreenBench {
  ScreenBench() {
    engine::RegisterUiTypes(engine::TypeRegistry::Instance());
    ui::RegisterGameUiTypes(engine::TypeRegistry::Instance());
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

  engine::Runtime runtime;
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
  CountAllocations(state, [&] { bench.group.Run(); });
}
BENCHMARK(BM_UICoreIdleFrame);

void BM_UICoreSwitchScreen(benchmark::State& state) {
  ScreenBench bench;
  int id = 0;
  CountAllocations(state, [&] {
    id = (id + 1) % 3;
    RequestScreen(bench.world, Layers::MainLayer, id);
    bench.group.Run();
  });
}
BENCHMARK(BM_UICoreSwitchScreen);

}  // namespace

BENCHMARK_MAIN();
