#include "ui/core/SafeAreaFitter.h"

#include "engine/core/Screen.h"

namespace UICoreECS::DefaultEntities {

engine::Rect SafeAreaFitter::SafeArea() {
  if (_safeArea) return *_safeArea;
  return {
      {0, 0},
      {static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height())}};
}

void SafeAreaFitter::Init(ecs::World&, ecs::Entity) {
  Fit();
}

void SafeAreaFitter::Fit() {
  auto* rect = GetComponent<engine::RectTransform>();
  const engine::Vec2 screen(engine::Screen::Width(), engine::Screen::Height());
  if (!rect || screen.x <= 0 || screen.y <= 0) return;
  const engine::Rect area = SafeArea();
  rect->AnchorMin = glm::clamp(area.Min / screen, engine::Vec2(0), engine::Vec2(1));
  rect->AnchorMax = glm::clamp(area.Max / screen, engine::Vec2(0), engine::Vec2(1));
  rect->SizeDelta = {0, 0};
  rect->AnchoredPosition = {0, 0};
}

}  // namespace UICoreECS::DefaultEntities
