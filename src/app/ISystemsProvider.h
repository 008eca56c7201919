#pragma once

#include <memory>

#include "ecs/Ecs.h"

namespace app {

// Contributes one system group to the world host's main group. It creates the group, may add
// one-frame removals to its own group or to endFrame, may register injections with mainSystems
// and bind services in the scene container; it never runs, initialises or destroys systems.
class ISystemsProvider {
 public:
  virtual ~ISystemsProvider() = default;
  virtual std::unique_ptr<ecs::Systems> GetSystems(ecs::World& world, ecs::Systems& endFrame,
                                                   ecs::Systems& mainSystems) = 0;
};

}  // namespace app
