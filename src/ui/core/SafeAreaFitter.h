#pragma once

#include <optional>

#include "engine/ui/RectTransform.h"
#include "ui/core/AUIEntity.h"

namespace UICoreECS {
namespace DefaultEntities {

// Fits its panel's rectangle into the device's safe area (the part of the screen free of
// notches, system bars and the ad banner) when its screen initialises it or, outside a screen,
// when it starts; and again whenever the safe area changes.
class SafeAreaFitter final : public AUIEntity {
 public:
  template <class D>
  static void Describe(D&) {}

  void Init(ecs::World& world, ecs::Entity screen) override;
  void Start() override;
  void LateUpdate() override;
  void Fit();

  // The safe area in screen pixels, origin bottom-left; the whole screen unless a platform
  // (or a test) reports a smaller one, above what covers the bottom of the screen.
  static engine::Rect SafeArea();
  static void SetSafeArea(std::optional<engine::Rect> area) { _safeArea = area; }

 private:
  static inline std::optional<engine::Rect> _safeArea;
  engine::Rect _fitted{{-1, -1}, {-1, -1}};
};

}  // namespace DefaultEntities

using DefaultEntities::SafeAreaFitter;

}  // namespace UICoreECS
