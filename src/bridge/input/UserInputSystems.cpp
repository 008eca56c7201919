/*
 * Builds the pointer input group and registers its one-frame components for removal at the end of
 * the frame. Tap-down and tap-up are not among them, because TapTrackerSystem removes those
 * itself.
 */
#include "bridge/input/UserInputSystems.h"

#include "bridge/input/InputComponents.h"
#include "bridge/input/PointerDisplacementSystem.h"
#include "bridge/input/TapTrackerSystem.h"

namespace bridge {

std::unique_ptr<ecs::Systems> UserInputSystems::GetSystems(ecs::World& world,
                                                           ecs::Systems& endFrame, ecs::Systems&) {
  auto group = std::make_unique<ecs::Systems>(world, Name());
  // The tracker goes first so that the displacement system finds a new press in the same frame.
  group->Add<TapTrackerSystem>().Add<PointerDisplacementSystem>(_minToDrag);
  endFrame.DelHere<PointerDown>()
      .DelHere<PointerClick>()
      .DelHere<PointerUp>()
      .DelHere<OnDragStarted>();
  return group;
}

}  // namespace bridge
