#pragma once

namespace engine {
class TypeRegistry;
}

namespace props {

// Level and screen prop behaviours, with the clip events they answer.
void RegisterPropsTypes(engine::TypeRegistry& r);

}  // namespace props
