#pragma once

namespace engine {
class TypeRegistry;
}

namespace core {

// Makes the containers, installers, variables, references and commands loadable from data.
void RegisterCoreTypes(engine::TypeRegistry& registry);

}  // namespace core
