/*
 * Declares the function that adds the scenery types to a registry.
 */
#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

void RegisterSceneryTypes(engine::TypeRegistry& r);

}  // namespace game
