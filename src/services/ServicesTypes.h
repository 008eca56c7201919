#pragma once

namespace engine {
class TypeRegistry;
}

namespace services {

// Makes the services' components and configuration assets loadable from data.
void RegisterServicesTypes(engine::TypeRegistry& registry);

}  // namespace services
