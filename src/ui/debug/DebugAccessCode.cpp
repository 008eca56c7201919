/*
 * Reads the keypad's access code from a small JSON file and returns it only when it passes the
 * checks below; a missing or malformed file gives nullopt and one log line.
 */
#include "ui/debug/DebugAccessCode.h"

#include <algorithm>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace gameui {

std::optional<std::string> DebugAccessCode::Read(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) {
    engine::Log::Info("DebugManager: no " + file.string() + "; the keypad opens nothing");
    return std::nullopt;
  }
  const auto fail = [&](const std::string& what) -> std::optional<std::string> {
    engine::Log::Error("DebugManager: " + file.string() + ": " + what +
                       "; the keypad opens nothing");
    return std::nullopt;
  };
  // With exceptions turned off, a syntax error comes back as a discarded value, which the next
  // line tests.
  const nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
  if (json.is_discarded()) return fail("not JSON");
  // A root that is not an object, such as an array, takes the same end() path as a missing key.
  const auto code = json.is_object() ? json.find("accessCode") : json.end();
  if (code == json.end() || !code->is_string())
    return fail("expected \"accessCode\" as a string of six digits");
  const std::string text = code->get<std::string>();
  const bool typeable = std::ranges::all_of(text, [](char c) { return c >= '1' && c <= '9'; });
  if (text.size() != Length || !typeable)
    return fail("\"accessCode\" must be six digits from 1 to 9, as the keypad types them");
  return text;
}

}  // namespace gameui
