#pragma once

#include "ecs/Entity.h"
#include "engine/core/Behaviour.h"

namespace ecs {
class World;
}

namespace UICoreECS {

// An extension of a screen: attaches a panel to the screen's entity when the screen is
// created (typically by adding a view component that points back to the panel).
class AUIEntity : public engine::Behaviour {
 public:
  virtual void Init(ecs::World& world, ecs::Entity screen) = 0;
};

}  // namespace UICoreECS
