#pragma once

#include <stdexcept>
#include <string>
#include <typeindex>

namespace core {

// The one error the container raises: a lookup that nothing in the chain can answer, or
// scene data that cannot be installed.
class InjectorException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;

  // "<full type name> is not at container".
  static InjectorException NotAtContainer(std::type_index type);
};

// The demangled, fully qualified C++ name of a type, e.g. "economy::PlayerInventory".
std::string FullTypeName(std::type_index type);

}  // namespace core
