#pragma once

#include <cstddef>
#include <string_view>

namespace engine {

// Decodes the code point at `i` and moves `i` past it. Malformed or truncated sequences give
// U+FFFD and skip one byte, so a broken string still shows something and never loops.
char32_t NextCodePoint(std::string_view text, std::size_t& i);

}  // namespace engine
