#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {

// An axis-aligned rectangle given by its corners.
struct Rect {
  Vec2 Min{0, 0};
  Vec2 Max{0, 0};
  Vec2 Size() const { return Max - Min; }
  Vec2 Center() const { return (Min + Max) * 0.5f; }
  bool Contains(Vec2 p) const {
    return p.x >= Min.x && p.x <= Max.x && p.y >= Min.y && p.y <= Max.y;
  }
  bool operator==(const Rect&) const = default;
};

// The placement of a UI object inside its parent's rectangle. Anchors are fractions of the
// parent's rectangle; with both anchors equal the size is SizeDelta, otherwise SizeDelta is
// added to the span between them. AnchoredPosition moves the pivot away from the anchor point.
//
// Layout owns the object's Transform local position: it is the pivot relative to the parent's
// pivot in canvas units, so world positions of UI objects are screen pixels. Moving the
// Transform directly (a slide, an animation) is folded into AnchoredPosition at the next
// layout. The Transform's local scale scales the rectangle and its children around the pivot.
class RectTransform : public Behaviour {
 public:
  Vec2 AnchorMin{0.5f, 0.5f};
  Vec2 AnchorMax{0.5f, 0.5f};
  Vec2 Pivot{0.5f, 0.5f};
  Vec2 SizeDelta{100, 100};
  Vec2 AnchoredPosition{0, 0};

  template <class D>
  static void Describe(D& d) {
    d.Field("anchorMin", &RectTransform::AnchorMin);
    d.Field("anchorMax", &RectTransform::AnchorMax);
    d.Field("pivot", &RectTransform::Pivot);
    d.Field("sizeDelta", &RectTransform::SizeDelta);
    d.Field("anchoredPosition", &RectTransform::AnchoredPosition);
  }

  // Anchors (0, 0) and (1, 1), no offsets: covers the parent exactly.
  void Stretch();

  // Results of the last layout (the UI lays out before pointer routing and drawing, and on
  // demand with Canvas::ForceUpdateCanvases).
  // The rectangle in its own space, pivot at the origin, canvas units.
  const Rect& LocalRect() const { return _localRect; }
  // The rectangle in screen pixels, origin bottom-left, y up.
  const Rect& ScreenRect() const { return _screenRect; }
  // Screen pixels per canvas unit of this object (canvas scale times local scales).
  Vec2 PixelScale() const { return _pixelScale; }
  // The pivot in screen pixels.
  Vec2 ScreenPivot() const { return _origin; }
  bool HasLayout() const { return _laidOut; }

  // Lays this object out now from its root canvas down (when it sits under an enabled one),
  // so code that runs before the frame's layout reads current rectangles and positions.
  void LayoutNow();
  void OnEnable() override { LayoutNow(); }

  // Computes this rectangle from the parent's: `parentLocal` is the parent's local rectangle,
  // `parentOrigin` and `parentScale` map the parent's space to screen pixels.
  void Layout(const Rect& parentLocal, Vec2 parentOrigin, Vec2 parentScale);
  // Layout of a canvas root that covers `canvasSize` units, drawn with `scale` pixels per unit
  // from the screen's bottom-left corner.
  void LayoutRoot(Vec2 canvasSize, float scale);

 private:
  void Place(Vec2 pivotInParent, Vec2 parentOrigin, Vec2 parentScale, Vec2 size);
  // Folds a move of the Transform made since the last layout into AnchoredPosition.
  void AdoptTransformMove();

  Rect _localRect;
  Rect _screenRect;
  Vec2 _pixelScale{1, 1};
  Vec2 _origin{0, 0};
  Vec2 _writtenPosition{0, 0};
  bool _laidOut = false;
};

}  // namespace engine
