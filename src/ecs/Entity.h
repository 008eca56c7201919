#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

namespace ecs {

// A handle to an entity: the slot index plus the generation the slot had when the entity was
// made. Live generations are odd, so the null entity (0, 0) never names a live entity, and a
// handle kept past its entity's destruction no longer matches the slot.
struct Entity {
  uint32_t Index = 0;
  uint32_t Gen = 0;

  constexpr bool IsNull() const { return Index == 0 && Gen == 0; }
  constexpr bool operator==(const Entity&) const = default;
};

}  // namespace ecs

template <>
struct std::hash<ecs::Entity> {
  size_t operator()(const ecs::Entity& e) const noexcept {
    return std::hash<uint64_t>{}((uint64_t{e.Gen} << 32) | e.Index);
  }
};
