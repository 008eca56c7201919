#pragma once

namespace engine {
class TypeRegistry;
}

namespace app {

// Registers the start-up, world host and sandbox components.
void RegisterAppTypes(engine::TypeRegistry& registry);
// Registers every type of the game and its runtime: each top-level folder's function, in layer
// order.
void RegisterAllTypes(engine::TypeRegistry& registry);

}  // namespace app
