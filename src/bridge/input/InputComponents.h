#pragma once

namespace bridge {

// The pointer was pressed; lives until the next run of TapTrackerSystem.
struct OnScreenTapDown {};
// The pointer was released; lives until the next run of TapTrackerSystem.
struct OnScreenTapUp {};
// The pointer is held; displacement since the previous frame in normalised screen units.
struct OnScreenHold {
  float XDisplacement = 0;
  float YDisplacement = 0;
  bool DragStarted = false;
};
// One frame: the hold became a drag.
struct OnDragStarted {};
// One frame: a UI element with a UPointerListener was pressed.
struct PointerDown {};
struct PointerClick {};
struct PointerUp {};

}  // namespace bridge
