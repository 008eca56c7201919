/*
 * Declares the hook that enters the collision types in a type registry.
 */
#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

void RegisterCollisionsTypes(engine::TypeRegistry& r);

}  // namespace game
