#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace core {

// Standard Base64 (RFC 4648 alphabet, '=' padding), as stored in preference values.
class Base64 {
 public:
  static std::string Encode(std::span<const std::uint8_t> bytes);
  // Empty when `text` is not padded Base64 (no whitespace, length a multiple of 4).
  static std::optional<std::vector<std::uint8_t>> Decode(std::string_view text);
};

}  // namespace core
