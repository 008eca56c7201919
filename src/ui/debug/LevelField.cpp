/*
 * Corrects and parses the level text shared by DebugManager and DebugMenu.
 */
#include "ui/debug/LevelField.h"

#include <charconv>

#include "engine/core/Log.h"

namespace gameui {

std::string CorrectLevelText(std::string_view text) {
  // Empty text passes unchanged, so the field can be cleared while typing.
  if (!text.empty() && (text.front() == '-' || text == "0")) return "1";
  return std::string(text);
}

std::optional<int> ParseWholeNumber(std::string_view text, std::string_view owner) {
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be used up: "3x" stops at the "x" and is refused.
  if (!text.empty() && ec == std::errc() && end == text.data() + text.size()) return value;
  engine::Log::Error(std::string(owner) + ": \"" + std::string(text) +
                     "\" is not a whole number; nothing changes");
  return std::nullopt;
}

}  // namespace gameui
