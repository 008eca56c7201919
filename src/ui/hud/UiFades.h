#pragma once

namespace engine {
class CanvasGroup;
class Object;
}  // namespace engine

namespace gameui {

// Activates `object` and fades `group` in. A fade-out still running is cancelled, so its
// deactivation never lands on the panel shown again.
void FadeIn(engine::Object& object, engine::CanvasGroup* group, float seconds);
// Fades `group` out and deactivates `object` when the fade completes (at once without a
// group).
void FadeOut(engine::Object& object, engine::CanvasGroup* group, float seconds);

}  // namespace gameui
