/*
 * Reads the pointer once per run and mirrors it in entities, adding a tap or hold only while its
 * filter is empty. Old tap-ups are cleared before a new one is added.
 */
#include "bridge/input/TapTrackerSystem.h"

#include "bridge/input/PointerState.h"

namespace bridge {

void TapTrackerSystem::Run(ecs::Systems&) {
  ecs::World& world = *_world;
  PointerState pointer = PointerState::Read();

  if (!_up.IsEmpty()) world.DelAll<OnScreenTapUp>();
  if (pointer.WentUp && _up.IsEmpty()) world.Add<OnScreenTapUp>(world.NewEntity());

  if (pointer.WentDown && _down.IsEmpty())
    world.Add<OnScreenTapDown>(world.NewEntity());
  else if (!_down.IsEmpty())
    world.DelAll<OnScreenTapDown>();

  if (pointer.Held) {
    if (_filter.IsEmpty()) world.Add<OnScreenHold>(world.NewEntity());
  } else if (!_filter.IsEmpty()) {
    // DragStarted goes with the entity, so the next hold can start its own drag.
    for (ecs::Entity e : _filter) world.DelEntity(e);
  }
}

}  // namespace bridge
