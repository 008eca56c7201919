/*
 * Turns anchors, pivot and size into a local rectangle, a screen rectangle and the scale between
 * them. Layout works from the parent's results, so a parent must be laid out before its children;
 * LayoutRoot starts the chain from the canvas size. Both remember the position they wrote, which
 * lets the next Layout tell a move made by other code from its own.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/Object.h"
#include "engine/ui/UiWalk.h"

namespace engine {

void RectTransform::Stretch() {
  AnchorMin = {0, 0};
  AnchorMax = {1, 1};
  SizeDelta = {0, 0};
  AnchoredPosition = {0, 0};
}

void RectTransform::LayoutNow() {
  detail::LayoutBranch(GetObject());
}

void RectTransform::AdoptTransformMove() {
  // Before the first layout there is no written position to compare with, so the Transform's
  // starting position is not adopted.
  if (!_laidOut) return;
  Vec3 p = GetTransform().LocalPosition();
  Vec2 now{p.x, p.y};
  if (now != _writtenPosition) AnchoredPosition += now - _writtenPosition;
}

void RectTransform::Layout(const Rect& parentLocal, Vec2 parentOrigin, Vec2 parentScale) {
  AdoptTransformMove();
  Vec2 span = parentLocal.Size();
  Vec2 anchorMin = parentLocal.Min + span * AnchorMin;
  Vec2 anchorMax = parentLocal.Min + span * AnchorMax;
  // With a parent 0 to 200 wide, anchors 0.25 and 0.75 land at 50 and 150, and a SizeDelta of 10
  // makes the width 110.
  Vec2 size = anchorMax - anchorMin + SizeDelta;
  Vec2 pivot = anchorMin + (anchorMax - anchorMin) * Pivot + AnchoredPosition;
  Place(pivot, parentOrigin, parentScale, size);
}

void RectTransform::LayoutRoot(Vec2 canvasSize, float scale) {
  // A root canvas sits at the screen's centre with one pixel per world unit, whatever its
  // authored values say.
  Transform& t = GetTransform();
  Vec2 pivot = canvasSize * Pivot * scale;
  if (t.Parent())
    t.SetPosition({pivot.x, pivot.y, 0});
  else
    t.SetLocalPosition({pivot.x, pivot.y, 0});
  t.SetLocalRotation(math::Identity);
  t.SetLocalScale({scale, scale, 1});
  _localRect = {-Pivot * canvasSize, (Vec2(1, 1) - Pivot) * canvasSize};
  _pixelScale = {scale, scale};
  _origin = pivot;
  _screenRect = {{0, 0}, canvasSize * scale};
  _writtenPosition = {t.LocalPosition().x, t.LocalPosition().y};
  _laidOut = true;
}

void RectTransform::Place(Vec2 pivotInParent, Vec2 parentOrigin, Vec2 parentScale, Vec2 size) {
  Transform& t = GetTransform();
  t.SetLocalPosition({pivotInParent.x, pivotInParent.y, t.LocalPosition().z});
  _writtenPosition = pivotInParent;
  _laidOut = true;
  Vec3 s = t.LocalScale();
  _pixelScale = parentScale * Vec2(s.x, s.y);
  _localRect = {-Pivot * size, (Vec2(1, 1) - Pivot) * size};
  _origin = parentOrigin + parentScale * pivotInParent;
  Vec2 a = _origin + _pixelScale * _localRect.Min;
  Vec2 b = _origin + _pixelScale * _localRect.Max;
  // A negative local scale swaps the corners; sorting them keeps Min below Max, which
  // Rect::Contains relies on.
  _screenRect = {glm::min(a, b), glm::max(a, b)};
}

}  // namespace engine
