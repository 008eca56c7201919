#pragma once

#include "ecs/Ecs.h"
#include "engine/core/Behaviour.h"

namespace bridge {

// A part of a spawned object that initialises itself from the object's entity.
class ViewComponent : public engine::Behaviour {
 public:
  virtual void EntityInit(ecs::Entity entity, ecs::World& world, bool parentOnScene) = 0;
};

class IUViewElement {
 public:
  virtual ~IUViewElement() = default;
  virtual void Allocate(ecs::Entity entity, ecs::World& world) = 0;
};

}  // namespace bridge
