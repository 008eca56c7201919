/*
 * Declares the single entry point that registers the rate-us types.
 */
#pragma once

namespace engine {
class TypeRegistry;
}

namespace gameui {

void RegisterRateUsTypes(engine::TypeRegistry& registry);

}  // namespace gameui
