// Reads any body as the remote configuration server's answer, against the game's registered
// defaults and ranges.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "services/remoteconfig/RemoteConfigDefaults.h"
#include "services/remoteconfig/RemoteConfigManager.h"
#include "services/remoteconfig/RemoteConfigService.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const services::RemoteConfigDefaults defaults;
  static const auto registered = services::RemoteConfigManager::RegisteredDefaults(defaults);
  static const auto ranges = services::RemoteConfigManager::RegisteredRanges();
  const services::RemoteConfigBody body = services::ReadRemoteConfigBody(
      std::string_view(reinterpret_cast<const char*>(data), size), registered, ranges);
  // Whatever is taken has its default's type and keeps its range.
  for (const auto& [key, value] : body.Values) {
    if (value.index() != registered.at(key).index()) abort();
    if (const auto* i = std::get_if<std::int64_t>(&value))
      if (auto r = ranges.find(key);
          r != ranges.end() && (*i < r->second.Min || *i > r->second.Max))
        abort();
  }
  return 0;
}
