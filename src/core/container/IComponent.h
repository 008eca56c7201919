#pragma once

#include <cstddef>
#include <string_view>

namespace engine {
class Trackable;
}

namespace core {

class IContainer;

// An object that knows how to bind itself.
class IComponent {
 public:
  virtual ~IComponent() = default;
  virtual void Register(IContainer& container) = 0;
};

namespace detail {

// Registers one entry of an authored self-registering list. An entry that is missing or is
// not an IComponent raises InjectorException naming `owner`, `list`, the index and the entry.
void RegisterEntry(IContainer& container, engine::Trackable* entry, std::string_view owner,
                   std::string_view list, std::size_t index);

}  // namespace detail
}  // namespace core
