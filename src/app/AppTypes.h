#pragma once

namespace engine {
class TypeRegistry;
}

namespace app {

// Registers every type of the game and its runtime, in layer order.
void RegisterAllTypes(engine::TypeRegistry& registry);

}  // namespace app
