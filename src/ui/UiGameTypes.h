#pragma once

namespace engine {
class TypeRegistry;
}

namespace ui {

// Registers the game's UI types (screens, switchers, panels) and the methods templates bind.
void RegisterGameUiTypes(engine::TypeRegistry& registry);

}  // namespace ui
