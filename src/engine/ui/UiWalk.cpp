/*
 * Computes where each canvas object lies on screen and what it inherits. EnterRoot starts from the
 * screen size, and EnterObject derives a child's node from its parent's, so parents must be
 * entered first. LayoutBranch runs the same steps along a single path from the root down to one
 * object.
 */
#include "engine/ui/UiWalk.h"

#include <cmath>

namespace engine::detail {

UiNode EnterRoot(Canvas& canvas) {
  UiNode node;
  Vec2 screen(Screen::Width(), Screen::Height());
  float scale = canvas.ScaleFactorFor(screen);
  // A 1920 by 1080 screen at scale 1.5 gives a canvas of 1280 by 720 units.
  Vec2 size = screen / scale;
  Object& object = canvas.GetObject();
  if (auto* rt = object.GetComponent<RectTransform>()) {
    rt->LayoutRoot(size, scale);
    node.Draw.Local = rt->LocalRect();
    node.Draw.Origin = rt->ScreenPivot();
  } else {
    node.Draw.Local = {-size * 0.5f, size * 0.5f};
    node.Draw.Origin = screen * 0.5f;
  }
  node.Draw.Scale = {scale, scale};
  node.Draw.CanvasScale = scale;
  if (auto* g = object.GetComponent<CanvasGroup>(); g && g->IsActiveAndEnabled())
    node.Groups.Apply(*g);
  auto* raycaster = object.GetComponent<GraphicRaycaster>();
  // A root canvas without a raycaster still takes hits; only a disabled raycaster turns them off.
  node.Hittable = !raycaster || raycaster->IsActiveAndEnabled();
  node.Draw.Alpha = node.Groups.Alpha;
  return node;
}

namespace {

// A turned parent carries its children's pivots round its own; each object adds its own turn
// about the screen's axis (spinning rays).
void TurnWithParent(const Object& object, const UiNode& parent, UiNode& node) {
  if (parent.Draw.Angle != 0) {
    const float c = std::cos(parent.Draw.Angle), s = std::sin(parent.Draw.Angle);
    const Vec2 d = node.Draw.Origin - parent.Draw.Origin;
    // With the parent turned 90 degrees, a pivot 10 to its right ends up at offset (0, 10).
    node.Draw.Origin = parent.Draw.Origin + Vec2(c * d.x - s * d.y, s * d.x + c * d.y);
  }
  // The angle is read from where the local x axis points after rotation, in radians.
  const Vec3 x = object.GetTransform().LocalRotation() * Vec3(1, 0, 0);
  node.Draw.Angle = parent.Draw.Angle + std::atan2(x.y, x.x);
}

}  // namespace

UiNode EnterObject(Object& object, const UiNode& parent) {
  // Starting from the parent's node passes on its group state, canvas scale and flags, and its
  // rectangle for plain objects.
  UiNode node = parent;
  if (auto* rt = object.GetComponent<RectTransform>()) {
    rt->Layout(parent.Draw.Local, parent.Draw.Origin, parent.Draw.Scale);
    node.Draw.Local = rt->LocalRect();
    node.Draw.Origin = rt->ScreenPivot();
    node.Draw.Scale = rt->PixelScale();
  } else {
    // A plain object passes its parent's rectangle on, moved and scaled by its transform.
    const Transform& t = object.GetTransform();
    Vec3 p = t.LocalPosition(), s = t.LocalScale();
    node.Draw.Origin = parent.Draw.Origin + parent.Draw.Scale * Vec2(p.x, p.y);
    node.Draw.Scale = parent.Draw.Scale * Vec2(s.x, s.y);
  }
  // Needs the unturned origin set above, and moves it round the parent's pivot.
  TurnWithParent(object, parent, node);
  if (auto* g = object.GetComponent<CanvasGroup>(); g && g->IsActiveAndEnabled())
    node.Groups.Apply(*g);
  node.Draw.Alpha = node.Groups.Alpha;
  if (auto* canvas = object.GetComponent<Canvas>()) {
    node.Visible = parent.Visible && canvas->IsActiveAndEnabled();
    auto* raycaster = object.GetComponent<GraphicRaycaster>();
    // A nested canvas without a raycaster follows its parent, and a hidden one takes no hits.
    bool hits = raycaster ? raycaster->IsActiveAndEnabled() : parent.Hittable;
    node.Hittable = node.Visible && hits;
  }
  return node;
}

void LayoutBranch(Object& object) {
  constexpr int MaxDepth = 64;
  Object* chain[MaxDepth];
  int n = 0;
  Canvas* root = nullptr;
  for (Object* o = &object; o && n < MaxDepth; o = o->Parent()) {
    chain[n++] = o;
    if (auto* c = o->GetComponent<Canvas>(); c && c->IsActiveAndEnabled() && c->IsRootCanvas()) {
      root = c;
      break;
    }
  }
  // Also reached when no root turns up within 64 objects; nothing is laid out then.
  if (!root) return;
  UiNode node = EnterRoot(*root);
  // The chain runs from the object up, with the root at n - 1 already entered, so this goes from
  // the root's child down to the object at 0.
  for (int i = n - 2; i >= 0; --i) node = EnterObject(*chain[i], node);
}

}  // namespace engine::detail
