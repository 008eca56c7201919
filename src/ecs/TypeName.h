#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <typeinfo>

namespace ecs::detail {

// Demangles a type and drops every namespace and enclosing-class qualifier, also inside
// template arguments: "game::Outer<std::string>" reads "Outer<basic_string<...>>".
std::string ShortTypeName(const std::type_info& type);

// Drops the qualifiers of an already demangled name.
std::string StripQualifiers(std::string_view demangled);

inline constexpr uint16_t kNoType = UINT16_MAX;

uint16_t NextComponentId();
uint32_t NextFilterTypeId();

// Dense ids shared by every world, so a world can index its pools and cached filters by them.
template <class T>
uint16_t ComponentId() {
  static const uint16_t id = NextComponentId();
  return id;
}

template <class IncT, class ExcT>
uint32_t FilterTypeId() {
  static const uint32_t id = NextFilterTypeId();
  return id;
}

}  // namespace ecs::detail
