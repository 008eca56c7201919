#pragma once

// The one traversal of a canvas tree that layout, drawing and hit testing share, so what is
// drawn in front is also what is hit first. Internal to the UI module.

#include "engine/core/Object.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine::detail {

// The state of one object of a canvas tree as the walk reaches it.
struct UiNode {
  UiDrawContext Draw;
  GroupState Groups;
  bool Visible = true;   // No disabled canvas above.
  bool Hittable = true;  // Its canvas takes pointer hits.

  Rect ScreenRect() const {
    Vec2 a = Draw.ToScreen(Draw.Local.Min), b = Draw.ToScreen(Draw.Local.Max);
    return {glm::min(a, b), glm::max(a, b)};
  }
};

// Lays out `object` inside `parent` and describes it.
UiNode EnterObject(Object& object, const UiNode& parent);
// Lays out a root canvas over the current screen.
UiNode EnterRoot(Canvas& canvas);

// Lays out the objects from `object`'s root canvas down to it (nothing else); does nothing
// outside an enabled root canvas.
void LayoutBranch(Object& object);

template <class Visit>
void WalkObject(Object& object, const UiNode& parent, Visit& visit) {
  if (!object.ActiveSelf() || object.IsDestroyPending()) return;
  UiNode node = EnterObject(object, parent);
  visit(object, node);
  for (const auto& child : object.Children()) WalkObject(*child, node, visit);
}

// Visits every active object of every enabled root canvas, back to front, parents before
// children, laying each out on the way.
template <class Visit>
void WalkCanvases(Visit&& visit) {
  for (Canvas* canvas : Canvas::RootCanvases()) {
    Object& root = canvas->GetObject();
    UiNode node = EnterRoot(*canvas);
    visit(root, node);
    for (const auto& child : root.Children()) WalkObject(*child, node, visit);
  }
}

}  // namespace engine::detail
