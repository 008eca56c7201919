#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Object;

// What a pointer event handler learns about the press it is part of.
struct PointerEventData {
  Vec2 Position{0, 0};       // Screen pixels, origin bottom-left, y up.
  Vec2 PressPosition{0, 0};  // Where the pointer went down.
  Ref<Object> PointerPress;  // The object that received the down event (null if none did).
  Ref<Object> Target;        // The object whose element was hit now.
  int Button = 0;            // 0 left (or the finger), 1 right, 2 middle.
  int ClickCount = 0;        // 1 on a click, else 0.
};

}  // namespace engine
