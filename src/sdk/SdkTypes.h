#pragma once

namespace engine {
class TypeRegistry;
}

namespace sdk {

// The SDK stand-ins' reflected types: the attribution settings and the test ad network's
// settings and views.
void RegisterSdkTypes(engine::TypeRegistry& registry);

}  // namespace sdk
