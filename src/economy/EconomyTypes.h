#pragma once

namespace engine {
class TypeRegistry;
}

namespace economy {

// Registers the economy's assets, components and records with the reflection.
void RegisterEconomyTypes(engine::TypeRegistry& registry);

}  // namespace economy
