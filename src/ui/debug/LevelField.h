#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace gameui {

// Levels are typed 1-based: a field that starts with "-" or reads "0" is corrected to "1".
// Returns the text to show.
std::string CorrectLevelText(std::string_view text);

// The whole number typed, else nothing (with one log line from `owner` naming the text).
std::optional<int> ParseWholeNumber(std::string_view text, std::string_view owner);

}  // namespace gameui
