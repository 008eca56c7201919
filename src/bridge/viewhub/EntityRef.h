#pragma once

#include "ecs/Entity.h"
#include "engine/core/Behaviour.h"

namespace bridge {

// The back-reference from an engine object to its entity; added by spawning, never authored.
class EntityRef final : public engine::Behaviour {
 public:
  ecs::Entity Entity{};
};

// The entity of the object itself or of its nearest ancestor that carries an EntityRef;
// the null entity when none does.
ecs::Entity ResolveEntity(const engine::Object* object);

}  // namespace bridge
