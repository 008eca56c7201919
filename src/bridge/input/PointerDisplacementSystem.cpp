/*
 * Turns the pointer position into per-frame hold displacement and a single OnDragStarted per hold.
 * A press sets both the drag origin and the previous position, so the first displacement of a hold
 * is zero.
 */
#include "bridge/input/PointerDisplacementSystem.h"

#include <cmath>

#include "bridge/input/PointerState.h"

namespace bridge {

void PointerDisplacementSystem::Run(ecs::Systems& systems) {
  PointerState pointer = PointerState::Read();
  if (!_down.IsEmpty()) {
    prevX = downX = pointer.X;
    prevY = downY = pointer.Y;
  }
  if (!_hold.IsEmpty()) {
    ecs::World& world = systems.GetWorld();
    for (ecs::Entity e : _hold) {
      OnScreenHold& hold = _hold.Get<OnScreenHold>(e);
      hold.XDisplacement = pointer.X - prevX;
      hold.YDisplacement = pointer.Y - prevY;
      // The drag test sums the axis distances from the press point, compared strictly.
      float travelled = std::abs(downX - pointer.X) + std::abs(downY - pointer.Y);
      // With a minimum of 0.02, moving 0.01 across and 0.015 up gives 0.025 and starts the drag.
      // DragStarted stays set for the rest of the hold, so the event is not added again.
      if (!hold.DragStarted && travelled > _minToDrag) {
        world.Add<OnDragStarted>(e);
        hold.DragStarted = true;
      }
    }
    prevX = pointer.X;
    prevY = pointer.Y;
  }
  if (!_up.IsEmpty()) {
    prevX = pointer.X;
    prevY = pointer.Y;
  }
}

}  // namespace bridge
