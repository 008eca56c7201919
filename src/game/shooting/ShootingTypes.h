/*
 * Declares the function that adds the shooting types to a registry.
 */
#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

void RegisterShootingTypes(engine::TypeRegistry& r);

}  // namespace game
