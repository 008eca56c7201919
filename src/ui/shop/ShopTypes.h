#pragma once

namespace engine {
class TypeRegistry;
}

namespace gameui {

// Registers the shop's panel, tabs, list and item preview, and the methods templates bind on
// them.
void RegisterShopTypes(engine::TypeRegistry& registry);

}  // namespace gameui
