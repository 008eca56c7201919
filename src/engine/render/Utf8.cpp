/*
 * Decodes UTF-8 one code point at a time, checking length, continuation bytes and range before
 * accepting a sequence.
 */
#include "engine/render/Utf8.h"

namespace engine {

char32_t NextCodePoint(std::string_view text, std::size_t& i) {
  constexpr char32_t Replacement = 0xFFFD;
  auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  // The caller must keep `i` below text.size(), as this read is not checked.
  unsigned char lead = byte(i);
  if (lead < 0x80) {
    ++i;
    return lead;
  }
  int extra;
  char32_t code;
  if ((lead & 0xE0) == 0xC0) {
    extra = 1, code = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2, code = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3, code = lead & 0x07;
  } else {
    ++i;
    return Replacement;
  }
  // i + extra is the index of the last byte needed.
  if (i + static_cast<std::size_t>(extra) >= text.size()) {
    ++i;
    return Replacement;
  }
  for (int k = 1; k <= extra; ++k) {
    unsigned char c = byte(i + static_cast<std::size_t>(k));
    if ((c & 0xC0) != 0x80) {
      ++i;
      return Replacement;
    }
    // Each byte adds six bits: E2 82 AC runs 0x2, 0x82, 0x20AC.
    code = (code << 6) | (c & 0x3F);
  }
  // Overlong forms, surrogates and values past Unicode are not characters.
  static constexpr char32_t MinForLength[] = {0, 0x80, 0x800, 0x10000};
  // C0 80 decodes to 0, below the two-byte minimum 0x80, and is refused.
  if (code < MinForLength[extra] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) {
    ++i;
    return Replacement;
  }
  i += static_cast<std::size_t>(extra) + 1;
  return code;
}

}  // namespace engine
