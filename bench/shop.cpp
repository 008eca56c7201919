// What a shop tab change costs. The shipped shop re-binds its pool of item cards to the next
// tab's entries; the baseline makes and destroys that many cards from the same template, which
// the pool avoids. The whole tab change adds the preview's swap (a copy of the item's model)
// and the title. "allocs_per_run" counts heap allocations per iteration once warm.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "app/AppTypes.h"
#include "core/container/ProjectContainer.h"
#include "core/container/SceneContainer.h"
#include "economy/inventory/PlayerInventory.h"
#include "ecs/Ecs.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/reflect/TypeRegistry.h"
#include "support/AllocationCounter.h"
#include "support/BenchRuntime.h"
#include "ui/shop/ShopContentItem.h"
#include "ui/shop/ShopPanel.h"

namespace {

constexpr int kWarmRuns = 8;

// The shipped shop screen over the shipped catalogues and item preview, opened once.
struct ShopBench {
  ShopBench() {
    app::RegisterAllTypes(engine::TypeRegistry::Instance());
    auto* project = &engine::Object::Create("Project")->AddComponent<core::ProjectContainer>();
    engine::Object::Create("Scene")->AddComponent<core::SceneContainer>();
    auto bullets = engine::AssetDatabase::Load<economy::BulletsGroup>("catalogues/balls.json");
    auto slingshots =
        engine::AssetDatabase::Load<economy::SlinghshotsGroup>("catalogues/slingshots.json");
    project->Bind<economy::PlayerInventory>(
        std::make_shared<economy::PlayerInventory>(slingshots, bullets));
    engine::Instantiate(
        *engine::AssetDatabase::Load<engine::Prefab>("prefabs/preview/item_preview.json"));
    runtime.Frame();  // The preview binds itself.
    auto screen = engine::AssetDatabase::Load<engine::Prefab>("screens/shop.json");
    engine::Object* object = engine::Instantiate(*screen);
    object->SetActive(true);
    panel = object->GetComponent<gameui::ShopPanel>();
    panel->Init(world, world.NewEntity());
    panel->Show();
    runtime.Frame();
    for (int tab = 0; tab < 2; ++tab) tabs[tab] = panel->ContentLayers[tab]->Entries();
  }
  engine::LogCapture quiet;
  benchsupport::BenchRuntime runtime;
  ecs::World world;
  gameui::ShopPanel* panel = nullptr;
  // The balls' and the slingshots' entries, which the cards point at.
  std::vector<gameui::ShopContentEntry> tabs[2];
};

// The other tab's entries.
std::vector<gameui::ShopContentEntry>& NextTab(ShopBench& bench, int& tab) {
  tab = 1 - tab;
  return bench.tabs[tab];
}

void BM_ShopTabRebindsThePool(benchmark::State& state) {
  ShopBench bench;
  int tab = 0;
  benchsupport::CountAllocationsPerRun(state, kWarmRuns, [&] {
    auto& entries = NextTab(bench, tab);
    bench.panel->ContentBox->SetItems(entries, static_cast<int>(entries.size()));
  });
}
BENCHMARK(BM_ShopTabRebindsThePool);

void BM_ShopTabMakesNewCards(benchmark::State& state) {
  ShopBench bench;
  const gameui::ShopContentItem& original = *bench.panel->ContentBox->Items().front();
  engine::Transform* parent = original.GetTransform().Parent();
  int tab = 0;
  benchsupport::CountAllocationsPerRun(state, kWarmRuns, [&] {
    auto& entries = NextTab(bench, tab);
    std::vector<engine::Object*> cards;
    for (auto& entry : entries) {
      gameui::ShopContentItem* card = engine::Instantiate(original, parent);
      card->Init(*bench.panel->ContentBox, {});
      card->ForceHide();
      card->Show(entry);
      cards.push_back(&card->GetObject());
    }
    for (engine::Object* card : cards) engine::DestroyImmediate(card);
  });
}
BENCHMARK(BM_ShopTabMakesNewCards);

void BM_ShopWholeTabChange(benchmark::State& state) {
  ShopBench bench;
  int tab = 0;
  benchsupport::CountAllocationsPerRun(state, kWarmRuns, [&] {
    tab = 1 - tab;
    bench.panel->ShowLayer(tab);
    bench.runtime.Frame();  // The previous preview copy is freed.
  });
}
BENCHMARK(BM_ShopWholeTabChange);

}  // namespace

BENCHMARK_MAIN();
