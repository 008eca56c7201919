/*
 * Declares the call that adds the level types to a registry.
 */
#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

void RegisterLevelsTypes(engine::TypeRegistry& registry);

}  // namespace game
