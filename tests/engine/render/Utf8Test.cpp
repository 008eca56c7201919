/*
 * Feeds short UTF-8 byte strings through the decoder one code point at a time and compares the
 * result with the expected UTF-32 text, for sequences of one to four bytes and for malformed ones.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Utf8.h"

namespace {

std::u32string Decode(std::string_view s) {
  std::u32string out;
  // The loop has no step of its own: NextCodePoint moves `i` on, and must do so on bad bytes too,
  // or the loop would not end.
  for (std::size_t i = 0; i < s.size();) out += engine::NextCodePoint(s, i);
  return out;
}

TEST(Utf8Test, DecodesEveryLengthAndReplacesMalformedBytes) {
  struct Case {
    const char* What;
    std::string In;
    std::u32string Out;
  };
  const Case cases[] = {
      {"ascii", "Ab1", U"Ab1"},
      {"two bytes", "\xC3\xA9", U"\u00E9"},
      {"three bytes (CJK)", "\xE4\xB8\xAD\xE6\x96\x87", U"\u4E2D\u6587"},
      {"four bytes", "\xF0\x9F\x98\x80", U"\U0001F600"},
      {"truncated at the end", "a\xE4\xB8", U"a\uFFFD\uFFFD"},
      {"bad continuation", "\xC3(", U"\uFFFD("},
      {"stray continuation", "\x80x", U"\uFFFDx"},
      {"overlong slash", "\xC0\xAF", U"\uFFFD\uFFFD"},
      {"surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
  };
  for (const Case& c : cases) EXPECT_EQ(Decode(c.In), c.Out) << c.What;
}

}  // namespace
