#pragma once

namespace engine {
class TypeRegistry;
}

namespace gameui {

// Registers the reward and ad-offer panels and the methods templates bind on them.
void RegisterRewardsTypes(engine::TypeRegistry& registry);

}  // namespace gameui
