#pragma once

#include <typeindex>
#include <vector>

#include "engine/reflect/Field.h"

namespace core {

// The injectable fields of a type: those its description marks with `d.Inject(...)`,
// including fields its bases describe. Collected once per type and cached for the run.
class Reflector {
 public:
  using Fields = std::vector<const engine::FieldInfo*>;

  // By the type's registered description; empty when the type is not described.
  static const Fields& Reflect(std::type_index type);
  // Null when neither the type registry nor a typed Reflect<T>() has described the type.
  static const Fields* Find(std::type_index type);

  template <class T>
  static const Fields& Reflect() {
    static const Fields& fields = []() -> const Fields& {
      if constexpr (requires { T::template Describe<engine::FieldBuilder<T>>; })
        return Collect(typeid(T), engine::FieldsOf<T>());
      else
        return Reflect(typeid(T));
    }();
    return fields;
  }

 private:
  static const Fields& Collect(std::type_index type, const std::vector<engine::FieldInfo>& all);
};

}  // namespace core
