/*
 * Declares the debug components' registration; a forward-declared registry suffices for the
 * reference.
 */
#pragma once

namespace engine {
class TypeRegistry;
}

namespace gameui {

void RegisterDebugTypes(engine::TypeRegistry& registry);

}  // namespace gameui
