#pragma once

namespace engine {
class TypeRegistry;
}

namespace gameui {

// Registers the daily reward calendar and its day record.
void RegisterDailyRewardTypes(engine::TypeRegistry& registry);

}  // namespace gameui
