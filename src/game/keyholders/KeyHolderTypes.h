#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// The key holder template. Safe to call more than once.
void RegisterKeyHolderTypes(engine::TypeRegistry& registry);

}  // namespace game
