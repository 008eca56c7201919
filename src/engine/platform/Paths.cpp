/*
 * Works out which directory holds the game's files. DataDir takes the override kept in the current
 * runtime's DataPaths, or the XDG default when that is empty, and does so on each call, so
 * SetDataDir takes effect at the next one.
 */
#include "engine/platform/Paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr const char* AppFolder = "ztr";

std::filesystem::path& Override() {
  return Runtime::Current<DataPaths>().DataDir;
}

std::filesystem::path HomeDir() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  // Without a usable HOME the user's passwd entry decides, and the working directory is the last
  // resort.
  if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) return entry->pw_dir;
  return std::filesystem::current_path();
}

}  // namespace

std::filesystem::path Paths::DefaultDataDir() {
  // Relative values are invalid for XDG variables and are ignored.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg && std::filesystem::path(xdg).is_absolute())
    return std::filesystem::path(xdg) / AppFolder;
  return HomeDir() / ".local" / "share" / AppFolder;
}

void Paths::SetDataDir(const std::filesystem::path& dir) {
  Override() = dir;
}

std::filesystem::path Paths::DataDir() {
  std::filesystem::path dir = Override().empty() ? DefaultDataDir() : Override();
  std::error_code ec;
  // create_directories also returns false when the directory exists by then, so only a set ec is a
  // failure. The path is returned either way.
  if (!std::filesystem::is_directory(dir, ec) && !std::filesystem::create_directories(dir, ec) &&
      ec)
    Log::Error("Data directory '" + dir.string() + "' cannot be created (" + ec.message() + ")");
  return dir;
}

}  // namespace engine
