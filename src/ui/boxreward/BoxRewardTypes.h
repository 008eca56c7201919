#pragma once

namespace engine {
class TypeRegistry;
}

namespace gameui {

// Registers the box-reward panel and the methods templates bind on it.
void RegisterBoxRewardTypes(engine::TypeRegistry& registry);

}  // namespace gameui
