/*
 * Builds readable type names for the container's error texts.
 */
#include "core/container/InjectorException.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace core {

std::string FullTypeName(std::type_index type) {
  int status = 0;
  // The demangler allocates its result with malloc, so it is released with free. If demangling
  // fails, the raw type name is returned.
  std::unique_ptr<char, decltype(&std::free)> name(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

InjectorException InjectorException::NotAtContainer(std::type_index type) {
  return InjectorException(FullTypeName(type) + " is not at container");
}

}  // namespace core
