#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {

enum class CanvasScaleMode {
  MatchWidthOrHeight,  // Blends width and height matching by MatchWidthOrHeight.
  Expand,              // The whole reference area stays visible.
  Shrink,              // The reference area covers the whole screen.
};

// The root of a UI tree, drawn over the 3D scene. A root canvas covers the screen and scales
// its reference resolution to the screen size, so a portrait layout holds in any window.
// A canvas inside another is a switch for its subtree: disabled, the subtree is neither drawn
// nor hit. Root canvases draw in ascending SortOrder, equal orders in the order they were
// enabled.
class Canvas : public Behaviour {
 public:
  int SortOrder = 0;
  Vec2 ReferenceResolution{1080, 1920};
  CanvasScaleMode ScaleMode = CanvasScaleMode::Expand;
  float MatchWidthOrHeight = 0;  // 0 matches width, 1 height (MatchWidthOrHeight mode only).

  template <class D>
  static void Describe(D& d) {
    d.Field("sortOrder", &Canvas::SortOrder);
    d.Field("referenceResolution", &Canvas::ReferenceResolution);
    d.Field("scaleMode", &Canvas::ScaleMode);
    d.Field("matchWidthOrHeight", &Canvas::MatchWidthOrHeight);
  }

  // Screen pixels per canvas unit for a screen of that size.
  float ScaleFactorFor(Vec2 screen) const;
  // For the current engine::Screen size.
  float ScaleFactor() const;
  // The canvas's size in canvas units on the current screen.
  Vec2 Size() const;
  bool IsRootCanvas() const;

  // Enabled root canvases, back to front.
  static const std::vector<Canvas*>& RootCanvases();
  // Lays out every enabled root canvas now, so rectangles and UI world positions are current.
  static void ForceUpdateCanvases();

  ~Canvas() override;
  void OnEnable() override;
  void OnDisable() override;
};

// Lets pointer events hit the elements of its canvas; disabled, they are not hit. A canvas
// without one takes hits like its parent canvas (a root canvas without one takes them).
class GraphicRaycaster : public Behaviour {
 public:
  template <class D>
  static void Describe(D&) {}
};

}  // namespace engine
