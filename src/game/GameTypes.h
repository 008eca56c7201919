#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// Every reflected type of the round's folders.
void RegisterGameTypes(engine::TypeRegistry& registry);

}  // namespace game
