#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Object;

// Routes the primary pointer to the UI. An element takes a hit when it is active, its graphic
// is a raycast target, its canvas takes hits and no canvas group above it lets the pointer
// through; the front-most such element gets it (drawn last, so nothing covers it). Events go
// to the nearest object, from the hit one up, whose behaviours handle them: down on a press,
// up to the object that got the down, click when down and up land on the same handler. An
// element under a non-interactable group still takes the hit (so nothing behind it gets the
// pointer) but receives no events.
class EventSystem {
 public:
  // The current runtime's router (its UiModule's).
  static EventSystem& Current();

  // One frame of pointer state: pressed this frame, held, released this frame, screen pixels
  // (origin bottom-left, y up). A press and release in one frame is a click.
  void Process(bool down, bool held, bool up, Vec2 position);
  // Process with the primary pointer of engine::Input.
  void ProcessInput();

  // Whether a UI element takes hits at the pointer, so game input can leave it alone.
  bool IsPointerOverUi() const;
  bool IsPointerOverUi(Vec2 position) const;
  // The front-most object taking hits at `position`, or null; `interactable` tells whether it
  // may receive events.
  Object* Raycast(Vec2 position, bool* interactable = nullptr) const;
  // The object that received the current press, or null.
  Object* PressedObject() const { return _pressed.Get(); }
  // The element keys go to (an input field being edited), or null. Every press clears it
  // before the pressed element may take it again.
  Object* Selected() const { return _selected.Get(); }
  void SetSelected(Object* object) { _selected = object; }

  bool Enabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  // Forgets the current press.
  void Reset();

 private:
  void Press(Vec2 position);
  void Release(Vec2 position, bool sendClick);

  Ref<Object> _pressed;       // Got the down (or will get the click).
  Ref<Object> _clickHandler;  // The handler a click must land on.
  Ref<Object> _selected;
  Vec2 _pressPosition{0, 0};
  bool _enabled = true;
};

}  // namespace engine
