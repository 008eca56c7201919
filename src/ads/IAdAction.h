#pragma once

namespace ecs {
class World;
}

namespace ads {

// A granted ad's effect, waiting to reach the round world. Used once: queued once, dispatched
// once.
class IAdAction {
 public:
  virtual ~IAdAction() = default;
  // Turns the request into state of `world` (normally one signal entity).
  virtual void Dispatch(ecs::World& world) = 0;
};

}  // namespace ads
