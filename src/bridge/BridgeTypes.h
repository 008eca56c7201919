/*
 * Declares the single call that registers the bridge's types.
 */
#pragma once

namespace engine {
class TypeRegistry;
}

namespace bridge {

void RegisterBridgeTypes(engine::TypeRegistry& registry);

}  // namespace bridge
