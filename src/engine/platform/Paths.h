#pragma once

#include <filesystem>

#include "engine/core/Runtime.h"

namespace engine {

// The runtime's data directory.
class DataPaths final : public Module {
 public:
  static constexpr ModuleId Id = ModuleId::DataPaths;
  // An empty directory means the default (see Paths::DefaultDataDir).
  explicit DataPaths(std::filesystem::path dataDir = {}) : DataDir(std::move(dataDir)) {}
  std::filesystem::path DataDir;
};

// Where the game keeps its files (the preference store, downloaded content, logs), from the
// current runtime's DataPaths.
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
