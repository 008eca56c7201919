/*
 * Maps a module id to its name by using the enum value as index.
 */
#include "engine/core/Module.h"

#include <array>

namespace engine {

std::string_view ModuleName(ModuleId id) {
  // Must follow the enum's order. A surplus name fails to compile; a missing one leaves the last
  // entry empty.
  static constexpr std::array<std::string_view, static_cast<std::size_t>(ModuleId::Count)> kNames{
      "Time",        "Random",    "Screen",  "AssetCache", "AssetWorker", "Tweens",
      "Animation",   "DataPaths", "Prefs",   "Network",    "Render",      "Input",
      "InputDevice", "Haptics",   "Physics", "Audio",      "Ui"};
  const auto index = static_cast<std::size_t>(id);
  return index < kNames.size() ? kNames[index] : "Unknown";
}

}  // namespace engine
