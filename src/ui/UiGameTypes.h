#pragma once

namespace engine {
class TypeRegistry;
}

namespace gameui {

// Registers the game's UI types (screens, switchers, settings, HUD panels) and the methods
// templates bind.
void RegisterGameUiTypes(engine::TypeRegistry& registry);

}  // namespace gameui
