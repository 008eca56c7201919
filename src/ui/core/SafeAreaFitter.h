#pragma once

#include <optional>

#include "engine/ui/RectTransform.h"
#include "ui/core/AUIEntity.h"

namespace UICoreECS {
namespace DefaultEntities {

// Fits its panel's rectangle into the device's safe area (the part of the screen free of
// notches and system bars) when its screen initialises it.
class SafeAreaFitter final : public AUIEntity {
 public:
  template <class D>
  static void Describe(D&) {}

  void Init(ecs::World& world, ecs::Entity screen) override;
  void Fit();

  // The safe area in screen pixels, origin bottom-left; the whole screen unless a platform
  // (or a test) reports a smaller one.
  static engine::Rect SafeArea();
  static void SetSafeArea(std::optional<engine::Rect> area) { _safeArea = area; }

 private:
  static inline std::optional<engine::Rect> _safeArea;
};

}  // namespace DefaultEntities

using DefaultEntities::SafeAreaFitter;

}  // namespace UICoreECS
