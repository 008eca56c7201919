/*
 * Checks the Base64 codec against known pairs, a round trip of all 256 byte values and a list of
 * malformed strings. Decode returns an optional, so a rejected text has no value, while the empty
 * text decodes to an empty vector.
 */
#include "core/storage/Base64.h"

#include <gtest/gtest.h>

#include <numeric>

namespace {

std::vector<std::uint8_t> Bytes(std::string_view text) {
  return {text.begin(), text.end()};
}

TEST(Base64, EncodesAndDecodesReferenceVectors) {
  // The last pair reaches both symbols outside letters and digits: FB FF splits into 111110,
  // 111111 and 1111 padded to 111100, which are +, / and 8.
  const std::pair<std::string_view, std::string_view> vectors[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
      {"\xfb\xff", "+/8="},
  };
  for (auto [plain, encoded] : vectors) {
    EXPECT_EQ(core::Base64::Encode(Bytes(plain)), encoded);
    EXPECT_EQ(core::Base64::Decode(encoded), Bytes(plain)) << encoded;
  }
}

TEST(Base64, RoundTripsEveryByteValue) {
  std::vector<std::uint8_t> all(256);
  std::iota(all.begin(), all.end(), 0);
  EXPECT_EQ(core::Base64::Decode(core::Base64::Encode(all)), all);
}

TEST(Base64, RejectsMalformedText) {
  for (std::string_view bad :
       {"Zg=", "Zg", "Z===", "====", "Zg=a", "Zm9v!A==", "Zg==Zg==", " Zg==", "Zm9v\n", "Zm-_"})
    EXPECT_FALSE(core::Base64::Decode(bad).has_value()) << bad;
}

}  // namespace
