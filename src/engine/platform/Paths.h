#pragma once

#include <filesystem>

namespace engine {

// Where the game keeps its files (the preference store, downloaded content, logs).
class Paths {
 public:
  // $XDG_DATA_HOME/ztr, else ~/.local/share/ztr.
  static std::filesystem::path DefaultDataDir();
  // Overrides the data directory; an empty path returns to the default.
  static void SetDataDir(const std::filesystem::path& dir);
  // The override or the default, created if missing.
  static std::filesystem::path DataDir();
};

}  // namespace engine
