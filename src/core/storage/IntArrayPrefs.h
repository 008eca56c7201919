#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace core {

// Arrays of 32-bit integers kept under one preference key as Base64 text: an element-type
// byte (1) followed by each element, least significant byte first.
class IntArrayPrefs {
 public:
  // Writes the encoded array; the caller flushes the store.
  static void SetIntArray(const std::string& key, std::span<const std::int32_t> values);
  // Empty when the key is absent; a malformed value is logged and reads as empty.
  static std::vector<std::int32_t> GetIntArray(const std::string& key);
};

}  // namespace core
