// UI costs on a menu of 200 elements (panels, buttons, labels with Chinese text, fill bars):
// layout and quad building per frame, one pointer hit test, and a whole headless frame with the
// UI hooks. "allocs_per_run" is heap allocations per iteration in steady state; it must be 0.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/render/RenderBackend.h"
#include "engine/ui/Ui.h"
#include "support/AllocationCounter.h"

namespace {

using namespace engine;

Object* Element(Object* parent, const std::string& name, Vec2 anchor, Vec2 size, Vec2 at) {
  Object* o = Object::Create(name);
  o->SetParent(parent, false);
  auto& rt = o->AddComponent<RectTransform>();
  rt.AnchorMin = rt.AnchorMax = anchor;
  rt.SizeDelta = size;
  rt.AnchoredPosition = at;
  return o;
}

// 50 rows of: a sliced panel with a group, a button on it, its label and a fill bar.
void BuildMenu() {
  Object* root = Object::Create("Canvas");
  root->AddComponent<RectTransform>();
  root->AddComponent<Canvas>();
  auto rounded = Sprite::Generated("rounded", 64, 16);
  for (int i = 0; i < 50; ++i) {
    float y = 40.0f + i * 36.0f;
    Object* panel = Element(root, "Panel", {0.5f, 0}, {1000, 34}, {0, y});
    panel->AddComponent<CanvasGroup>();
    auto& back = panel->AddComponent<Image>();
    back.Sprite = rounded;
    back.Type = ImageType::Sliced;
    Object* button = Element(panel, "Button", {0, 0.5f}, {300, 30}, {160, 0});
    button->AddComponent<Image>().Color = {0.2f, 0.8f, 0.2f, 1};
    button->AddComponent<Button>();
    Object* label = Element(button, "Label", {0.5f, 0.5f}, {300, 30}, {0, 0});
    auto& text = label->AddComponent<Text>();
    text.SetText("开始游戏 Level " + std::to_string(i + 1));
    text.FontSize = 24;
    Object* bar = Element(panel, "Bar", {1, 0.5f}, {400, 20}, {-220, 0});
    auto& fill = bar->AddComponent<Image>();
    fill.Type = ImageType::Filled;
    fill.FillAmount = (i % 10) / 10.0f;
  }
}

constexpr int kWarmRuns = 3;  // Warm caches, atlases and buffers.

// A runtime with the null renderer, input state and the UI, in the frame when asked.
struct UiRuntime : Runtime {
  explicit UiRuntime(bool inFrame = false) {
    Add(MakeNullRenderer(*this));
    Add<InputState>();
    Add<UiModule>(inFrame);
  }
};

void BM_UiLayoutAndQuads(benchmark::State& state) {
  UiRuntime runtime;
  BuildMenu();
  std::size_t quads = 0;
  benchsupport::CountAllocationsPerRun(state, kWarmRuns,
                                       [&] { quads = UiRenderer::Build().size(); });
  state.counters["quads"] = static_cast<double>(quads);
}
BENCHMARK(BM_UiLayoutAndQuads);

void BM_UiRaycast(benchmark::State& state) {
  UiRuntime runtime;
  BuildMenu();
  Object* hit = nullptr;
  benchsupport::CountAllocationsPerRun(state, kWarmRuns, [&] {
    hit = EventSystem::Current().Raycast({120, 400});
  });
  state.counters["hit"] = hit ? 1 : 0;
}
BENCHMARK(BM_UiRaycast);

// A whole headless frame: routing, button tints in LateUpdate, layout, quads, submission.
void BM_UiFrame(benchmark::State& state) {
  UiRuntime runtime(true);
  BuildMenu();
  benchsupport::CountAllocationsPerRun(state, kWarmRuns, [&] { runtime.Frame(); });
}
BENCHMARK(BM_UiFrame);

}  // namespace

BENCHMARK_MAIN();
