/*
 * Turns one frame of pointer state into down, up and click events for UI objects. Process decides
 * whether a press starts or ends, Press finds the handlers by a raycast and remembers them, and
 * Release sends the up event and perhaps the click. Between frames the press lives in two
 * references, and either one being set marks it as under way.
 */
#include "engine/ui/EventSystem.h"

#include "engine/input/Input.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiWalk.h"

namespace engine {

EventSystem& EventSystem::Current() {
  return Runtime::Current<UiModule>().Events();
}

Object* EventSystem::Raycast(Vec2 position, bool* interactable) const {
  Object* hit = nullptr;
  bool hitInteractable = false;
  // Later in drawing order is further in front, so the last element hit wins.
  detail::WalkCanvases([&](Object& object, const detail::UiNode& node) {
    if (!node.Hittable || !node.Groups.BlocksRaycasts) return;
    Graphic* graphic = object.GetComponent<Graphic>();
    if (!graphic || !graphic->IsActiveAndEnabled() || !graphic->RaycastTarget) return;
    if (!node.ScreenRect().Contains(position)) return;
    hit = &object;
    // Overwritten together with the hit, so the flag describes the front-most element and not one
    // behind it.
    hitInteractable = node.Groups.Interactable;
  });
  if (interactable) *interactable = hitInteractable;
  return hit;
}

bool EventSystem::IsPointerOverUi() const {
  return IsPointerOverUi(Input::MousePosition());
}

bool EventSystem::IsPointerOverUi(Vec2 position) const {
  return Raycast(position) != nullptr;
}

void EventSystem::Process(bool down, bool held, bool up, Vec2 position) {
  if (!_enabled) return;
  // Read before Press can store new handlers, so it means a press left from an earlier call.
  bool pressing = _pressed || _clickHandler;
  if (down) {
    // A second down without an up in between ends the old press first, without a click.
    if (pressing) Release(position, false);
    Press(position);
  }
  if (up)
    Release(position, true);
  else if (!held && !down && pressing)
    Release(position, false);  // The release happened where we could not see it.
}

void EventSystem::ProcessInput() {
  Process(Input::GetMouseButtonDown(0), Input::GetMouseButton(0), Input::GetMouseButtonUp(0),
          Input::MousePosition());
}

void EventSystem::Press(Vec2 position) {
  bool interactable = false;
  Object* hit = Raycast(position, &interactable);
  _pressPosition = position;
  // Cleared before the early return, so a press on empty space deselects too.
  _selected.Reset();
  _pressed.Reset();
  _clickHandler.Reset();
  if (!hit || !interactable) return;
  Object* down = detail::FindPointerHandler(hit, PointerEvent::Down);
  Object* click = detail::FindPointerHandler(hit, PointerEvent::Click);
  // Without a down handler the click handler stands in, and Release addresses the up event to it.
  _pressed = down ? down : click;
  _clickHandler = click;
  if (!down) return;
  PointerEventData data;
  data.Position = position;
  data.PressPosition = position;
  data.PointerPress = down;
  data.Target = hit;
  detail::SendPointer(*down, PointerEvent::Down, data);
}

void EventSystem::Release(Vec2 position, bool sendClick) {
  bool interactable = false;
  // Without a click to send, the raycast is skipped and the null hit stops the method after the up
  // event.
  Ref<Object> hit = sendClick ? Raycast(position, &interactable) : nullptr;
  Object* pressed = _pressed.Get();
  Ref<Object> clickHandler = _clickHandler;
  // Cleared before any handler runs, so a handler that asks finds the press already over.
  _pressed.Reset();
  _clickHandler.Reset();
  PointerEventData data;
  data.Position = position;
  data.PressPosition = _pressPosition;
  data.PointerPress = pressed;
  data.Target = hit;
  if (pressed) detail::SendPointer(*pressed, PointerEvent::Up, data);
  // An up handler may have destroyed the click handler at once.
  Object* target = clickHandler.Get();
  if (!target || !hit || !interactable) return;
  // Compares handlers, not hit objects: down on one child of a button and up on another still
  // clicks.
  if (detail::FindPointerHandler(hit.Get(), PointerEvent::Click) != target) return;
  data.ClickCount = 1;
  detail::SendPointer(*target, PointerEvent::Click, data);
}

void EventSystem::SetEnabled(bool enabled) {
  if (!enabled) Reset();
  _enabled = enabled;
}

void EventSystem::Reset() {
  _pressed.Reset();
  _clickHandler.Reset();
}

}  // namespace engine
