#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace gameui {

// The keypad's access code is a setting of the tester's build, kept outside the shipped
// assets: a code compiled into the game could be read out of any copy of it.
class DebugAccessCode {
 public:
  static constexpr const char* FileName = "debug_access.json";
  static constexpr std::size_t Length = 6;

  // `{"accessCode": "123456"}`: six digits the keypad can type (1 to 9). Without the file
  // there is no code (one info line); a bad file is named in one error line.
  static std::optional<std::string> Read(const std::filesystem::path& file);
};

}  // namespace gameui
