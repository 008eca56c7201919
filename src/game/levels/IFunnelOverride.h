#pragma once

#include <optional>

namespace game {

// The debug menu's level-order override. The spawner looks it up in the scene container (then
// the project container) at every level request; without a binding the remote id holds.
class IFunnelOverride {
 public:
  virtual ~IFunnelOverride() = default;
  // The funnel index to use instead of the remote one, while the override is switched on.
  virtual std::optional<int> FunnelId() const = 0;
  // Plays the authored test funnel as if the level configuration asked for it.
  virtual bool UseTestLevels() const { return false; }
};

// The override bound in the scene container, else the project container; null when none is.
const IFunnelOverride* FindFunnelOverride();

}  // namespace game
