#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Screen.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiWalk.h"

namespace engine {

namespace {

using EnabledCanvas = UiModule::EnabledCanvas;

// A canvas may go after its runtime's UI did (one held by an asset, say).
void Unregister(const Canvas* canvas) {
  Runtime* runtime = Runtime::Current();
  UiModule* ui = runtime ? runtime->Find<UiModule>() : nullptr;
  if (ui)
    std::erase_if(ui->Canvases, [canvas](const EnabledCanvas& e) { return e.Item == canvas; });
}

}  // namespace

float Canvas::ScaleFactorFor(Vec2 screen) const {
  Vec2 ref = glm::max(ReferenceResolution, Vec2(1, 1));
  Vec2 ratio = glm::max(screen, Vec2(1, 1)) / ref;
  switch (ScaleMode) {
    case CanvasScaleMode::Expand:
      return std::min(ratio.x, ratio.y);
    case CanvasScaleMode::Shrink:
      return std::max(ratio.x, ratio.y);
    case CanvasScaleMode::MatchWidthOrHeight:
      break;
  }
  // Blending in log space keeps a 2x wider and a 2x taller screen symmetric.
  float t = std::clamp(MatchWidthOrHeight, 0.0f, 1.0f);
  return std::exp2(std::lerp(std::log2(ratio.x), std::log2(ratio.y), t));
}

float Canvas::ScaleFactor() const {
  return ScaleFactorFor(Vec2(Screen::Width(), Screen::Height()));
}

Vec2 Canvas::Size() const {
  return Vec2(Screen::Width(), Screen::Height()) / ScaleFactor();
}

bool Canvas::IsRootCanvas() const {
  for (Object* o = GetObject().Parent(); o; o = o->Parent())
    if (o->GetComponent<Canvas>()) return false;
  return true;
}

// Also here, in case the canvas goes without being disabled first.
Canvas::~Canvas() {
  Unregister(this);
}

void Canvas::OnEnable() {
  UiModule& ui = Runtime::Current<UiModule>();
  ui.Canvases.push_back({this, ++ui.EnableCount});
}

void Canvas::OnDisable() {
  Unregister(this);
}

const std::vector<Canvas*>& Canvas::RootCanvases() {
  UiModule& ui = Runtime::Current<UiModule>();
  std::vector<Canvas*>& roots = ui.Roots;
  auto& all = ui.Canvases;
  // Few canvases, sorted in place every frame: an insertion sort keeps it stable and
  // allocation-free.
  for (std::size_t i = 1; i < all.size(); ++i)
    for (std::size_t j = i; j > 0; --j) {
      const EnabledCanvas& a = all[j - 1];
      const EnabledCanvas& b = all[j];
      bool after = a.Item->SortOrder > b.Item->SortOrder ||
                   (a.Item->SortOrder == b.Item->SortOrder && a.Order > b.Order);
      if (!after) break;
      std::swap(all[j - 1], all[j]);
    }
  roots.clear();
  for (const EnabledCanvas& e : all)
    if (e.Item->IsRootCanvas()) roots.push_back(e.Item);
  return roots;
}

void Canvas::ForceUpdateCanvases() {
  detail::WalkCanvases([](Object&, const detail::UiNode&) {});
}

}  // namespace engine
