/*
 * Starts tweens on UI component values. Each shortcut pairs a getter and a setter that move one
 * property through a Vec4, and Start bundles them with the component, target value and duration
 * into a request for the Tweener.
 */
#include "engine/ui/UiTweens.h"

#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine::tween {

namespace {

// The cast from void* checks nothing, so T must be the very type whose address Start stored. An
// Image faded through the Graphic overload is stored as a Graphic pointer, which is what GetAlpha
// and SetAlpha expect.
template <class T>
T& As(void* context) {
  return *static_cast<T*>(context);
}

void GetFill(void* c, Vec4& out) {
  out = Pack(As<Image>(c).FillAmount);
}
void SetFill(void* c, const Vec4& v) {
  As<Image>(c).FillAmount = v.x;
}
void GetGroupAlpha(void* c, Vec4& out) {
  out = Pack(As<CanvasGroup>(c).Alpha);
}
void SetGroupAlpha(void* c, const Vec4& v) {
  As<CanvasGroup>(c).Alpha = v.x;
}
void GetAlpha(void* c, Vec4& out) {
  out = Pack(As<Graphic>(c).Color.a);
}
// Writes alpha alone, leaving the other channels to whoever else changes them.
void SetAlpha(void* c, const Vec4& v) {
  As<Graphic>(c).Color.a = v.x;
}
void GetTint(void* c, Vec4& out) {
  out = Pack(As<Graphic>(c).Color);
}
// Replaces the whole colour, alpha included, so a Tint and a Fade running on one graphic both
// write its alpha.
void SetTint(void* c, const Vec4& v) {
  As<Graphic>(c).Color = UnpackColor(v);
}
void GetAnchor(void* c, Vec4& out) {
  out = Pack(As<RectTransform>(c).AnchoredPosition);
}
void SetAnchor(void* c, const Vec4& v) {
  As<RectTransform>(c).AnchoredPosition = Vec2(v);
}

template <class T>
Tween Start(T& component, TweenValueKind kind, void (*get)(void*, Vec4&),
            void (*set)(void*, const Vec4&), const Vec4& to, float seconds) {
  TweenRequest request;
  request.Kind = kind;
  // The target is the component's Trackable base, while Context below keeps the T pointer. The two
  // addresses can differ under multiple inheritance, so neither can stand in for the other.
  request.Target = TweenTarget(static_cast<Trackable*>(&component));
  request.Get = get;
  request.Set = set;
  request.Context = &component;
  request.To = to;
  request.Duration = seconds;
  return Tweener::Start(std::move(request));
}

}  // namespace

Tween FillAmount(Image& image, float to, float seconds) {
  return Start(image, TweenValueKind::Float, &GetFill, &SetFill, Pack(to), seconds);
}

Tween Fade(CanvasGroup& group, float to, float seconds) {
  return Start(group, TweenValueKind::Float, &GetGroupAlpha, &SetGroupAlpha, Pack(to), seconds);
}

Tween Fade(Graphic& graphic, float to, float seconds) {
  return Start(graphic, TweenValueKind::Float, &GetAlpha, &SetAlpha, Pack(to), seconds);
}

Tween Tint(Graphic& graphic, const Color& to, float seconds) {
  return Start(graphic, TweenValueKind::Colour, &GetTint, &SetTint, Pack(to), seconds);
}

Tween AnchorPos(RectTransform& rect, const Vec2& to, float seconds) {
  return Start(rect, TweenValueKind::Vector2, &GetAnchor, &SetAnchor, Pack(to), seconds);
}

}  // namespace engine::tween
