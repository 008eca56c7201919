#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

// Every service and device a runtime can own, in the order they go in: a module may use the
// modules above it, never one below, and the runtime takes them out bottom up. The first three
// are the runtime's own, added when it is made; hosts add the rest.
enum class ModuleId : std::uint8_t {
  Time,
  Random,
  Screen,
  // Engine services.
  AssetCache,
  AssetWorker,
  Tweens,
  Animation,
  // Platform.
  DataPaths,
  Prefs,
  Network,
  // Devices.
  Render,
  Input,
  InputDevice,
  Haptics,
  Physics,
  Audio,
  Ui,
  Count
};

// "Time", "AssetCache", ... as the table spells them.
std::string_view ModuleName(ModuleId id);

// A service or device owned by a runtime. A module type names its slot with
// `static constexpr ModuleId Id`; it is looked up as that type.
class Module {
 public:
  virtual ~Module() = default;
};

}  // namespace engine
