#pragma once

namespace engine {
class TypeRegistry;
}

namespace gameui {

// Registers the settings folder's components with the reflection.
void RegisterSettingsTypes(engine::TypeRegistry& registry);

}  // namespace gameui
