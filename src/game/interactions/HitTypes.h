#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// The hit interactions' and hit effects' components, assets and structs, and the animation
// event that flips a dummy's face. Safe to call more than once.
void RegisterHitTypes(engine::TypeRegistry& registry);

}  // namespace game
