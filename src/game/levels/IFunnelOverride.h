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
};

}  // namespace game
