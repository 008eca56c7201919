#pragma once

namespace engine {
class TypeRegistry;
}

namespace economy {

// Registers the economy's assets, components and records with the reflection, those of
// every economy folder included.
void RegisterEconomyTypes(engine::TypeRegistry& registry);

}  // namespace economy
