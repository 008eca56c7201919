/*
 * Converts the safe area from pixels to fractions of the screen and uses them as the panel's
 * anchors, with zero size and offset so that the panel fills that part. LateUpdate refits when the
 * area differs from the one last fitted.
 */
#include "ui/core/SafeAreaFitter.h"

#include <algorithm>

#include "engine/core/Screen.h"

namespace UICoreECS::DefaultEntities {

engine::Rect SafeAreaFitter::SafeArea() {
  engine::Rect area{
      {0, 0},
      {static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height())}};
  if (_safeArea) area = *_safeArea;
  // With Min.y 40 and 100 pixels covered, the bottom rises to 100; the cap at Max.y keeps the
  // height from going negative.
  area.Min.y = std::min(area.Max.y, std::max(area.Min.y, engine::Screen::CoveredBottom()));
  return area;
}

void SafeAreaFitter::Init(ecs::World&, ecs::Entity) {
  Fit();
}

void SafeAreaFitter::Start() {
  Fit();
}

void SafeAreaFitter::LateUpdate() {
  if (SafeArea() != _fitted) Fit();
}

void SafeAreaFitter::Fit() {
  auto* rect = GetComponent<engine::RectTransform>();
  const engine::Vec2 screen(engine::Screen::Width(), engine::Screen::Height());
  // Returning before _fitted is set lets LateUpdate try again once a rectangle and a screen size
  // exist.
  if (!rect || screen.x <= 0 || screen.y <= 0) return;
  const engine::Rect area = SafeArea();
  _fitted = area;
  rect->AnchorMin = glm::clamp(area.Min / screen, engine::Vec2(0), engine::Vec2(1));
  rect->AnchorMax = glm::clamp(area.Max / screen, engine::Vec2(0), engine::Vec2(1));
  rect->SizeDelta = {0, 0};
  rect->AnchoredPosition = {0, 0};
}

}  // namespace UICoreECS::DefaultEntities
