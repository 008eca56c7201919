#pragma once

#include "ecs/Entity.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

namespace bridge {

// One frame: a physical contact began on the listening entity. Other is the hit object's
// entity, or the null entity.
struct Collidied {
  engine::Collision Contact;
  ecs::Entity Other{};
};

// One frame: another collision volume entered the listening entity's trigger.
struct Triggered {
  engine::Ref<engine::Collider> Volume;
  ecs::Entity Other{};
};

// The rigid body that represents the entity in the simulation.
struct RigidbodyComponent {
  engine::Ref<engine::Rigidbody> Body;
};

}  // namespace bridge
