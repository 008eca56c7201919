/*
 * Packs the integers into a byte buffer, turns it into Base64 text and keeps that text in the
 * preference store; reading reverses the steps and gives an empty array when a check fails.
 */
#include "core/storage/IntArrayPrefs.h"

#include "core/storage/Base64.h"
#include "engine/core/Log.h"
#include "engine/platform/PrefsStore.h"

namespace core {
namespace {

constexpr std::uint8_t Int32TypeCode = 1;

std::string Encode(std::span<const std::int32_t> values) {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(1 + values.size() * 4);
  bytes.push_back(Int32TypeCode);
  for (std::int32_t value : values) {
    // Unsigned, so the shifts below work on the raw bit pattern: -2 is stored as FE FF FF FF.
    auto bits = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8)
      bytes.push_back(static_cast<std::uint8_t>(bits >> shift));
  }
  return Base64::Encode(bytes);
}

}  // namespace

void IntArrayPrefs::SetIntArray(const std::string& key, std::span<const std::int32_t> values) {
  engine::Prefs::SetString(key, Encode(values));
}

std::vector<std::int32_t> IntArrayPrefs::GetIntArray(const std::string& key) {
  if (!engine::Prefs::HasKey(key)) return {};
  // A value of another type reads as the empty text, which fails like any malformed text.
  auto bytes = Base64::Decode(engine::Prefs::GetString(key, ""));
  // A lone type byte passes and yields an empty array. Nine bytes hold two elements; eight are
  // rejected, as 7 is not a multiple of 4.
  if (!bytes || bytes->empty() || (bytes->size() - 1) % 4 != 0) {
    engine::Log::Error("Corrupt preference file for " + key);
    return {};
  }
  if ((*bytes)[0] != Int32TypeCode) {
    engine::Log::Error(key + " is not a " + "Int32" + " array");
    return {};
  }
  std::vector<std::int32_t> values((bytes->size() - 1) / 4);
  for (size_t i = 0; i < values.size(); ++i) {
    std::uint32_t bits = 0;
    // Goes from the highest byte down because the lowest is stored first. The 1 skips the type
    // byte, so element 1 sits in bytes 5 to 8.
    for (int b = 3; b >= 0; --b) bits = bits << 8 | (*bytes)[1 + i * 4 + b];
    values[i] = static_cast<std::int32_t>(bits);
  }
  return values;
}

}  // namespace core
