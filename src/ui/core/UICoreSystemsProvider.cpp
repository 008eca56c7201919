/*
 * Assembles the UI system group and wires its clean-up into the frame. The caller owns the
 * returned group, while endFrame and mainSystems are only added to.
 */
#include "ui/core/UICoreSystemsProvider.h"

#include "engine/core/Log.h"
#include "ui/core/ScreenComponents.h"
#include "ui/core/ScreenSwitchSystem.h"
#include "ui/core/ScreensCollection.h"

namespace UICoreECS {

std::unique_ptr<ecs::Systems> UICoreSystemsProvider::GetSystems(ecs::World& world,
                                                                ecs::Systems& endFrame,
                                                                ecs::Systems& mainSystems) {
  auto group = std::make_unique<ecs::Systems>(world, "UICore");
  // The tag is cleared before the switch system runs, so tags set by that system stay readable
  // until this group's next pass.
  group->DelHere<ScreenUpdateTag>().Add<ScreenSwitchSystem>(_screens, _uiRoot);
  endFrame.DelHere<UIUpdate>();
  // An unset _endBack is skipped silently; a missing injector or a wrong type is logged, and the
  // group is still returned.
  if (engine::Behaviour* endBack = _endBack.Get()) {
    if (!_injectEndBack || !_injectEndBack(mainSystems, *endBack))
      engine::Log::Error("UICoreSystemsProvider on '" + GetObject().Name() +
                         "': _endBack is not a round-end background; it is not injected");
  }
  return group;
}

}  // namespace UICoreECS
