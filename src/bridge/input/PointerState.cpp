/*
 * Samples mouse button 0 and the mouse position, dividing pixels by the screen size: x = 480 on a
 * screen 1920 wide gives 0.25.
 */
#include "bridge/input/PointerState.h"

#include "engine/core/Screen.h"
#include "engine/input/Input.h"

namespace bridge {

PointerState PointerState::Read() {
  PointerState s;
  s.WentDown = engine::Input::GetMouseButtonDown(0);
  s.WentUp = engine::Input::GetMouseButtonUp(0);
  s.Held = engine::Input::GetMouseButton(0);
  engine::Vec2 p = engine::Input::MousePosition();
  s.X = p.x / static_cast<float>(engine::Screen::Width());
  s.Y = p.y / static_cast<float>(engine::Screen::Height());
  return s;
}

}  // namespace bridge
