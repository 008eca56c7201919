#pragma once

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {
class CanvasGroup;
class Graphic;
class Image;
class RectTransform;
}  // namespace engine

// Tween shortcuts for UI elements. Each tween belongs to the component it changes (stop them
// with `Tweener::Kill(component)`) and ends quietly when the component is destroyed.
namespace engine::tween {

Tween FillAmount(Image& image, float to, float seconds);
Tween Fade(CanvasGroup& group, float to, float seconds);
// The alpha of an Image's or a Text's colour.
Tween Fade(Graphic& graphic, float to, float seconds);
Tween Tint(Graphic& graphic, const Color& to, float seconds);
Tween AnchorPos(RectTransform& rect, const Vec2& to, float seconds);

}  // namespace engine::tween
