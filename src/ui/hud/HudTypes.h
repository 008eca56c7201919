#pragma once

namespace engine {
class TypeRegistry;
}

namespace gameui {

// Registers the round HUD's panels and controls, the methods templates bind on them, and the
// round-end background as the type the UI core provider injects.
void RegisterHudTypes(engine::TypeRegistry& registry);

}  // namespace gameui
