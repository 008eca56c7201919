/*
 * Declares the hook that enters the aiming types in a type registry.
 */
#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

void RegisterAimingTypes(engine::TypeRegistry& r);

}  // namespace game
