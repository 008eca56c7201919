/*
 * Derives an asset's name from its key and keeps the assets it depends on alive, each held once.
 */
#include "engine/assets/Asset.h"

#include <algorithm>
#include <filesystem>

namespace engine {

void Asset::SetKey(std::string key) {
  _name = std::filesystem::path(key).stem().string();
  _key = std::move(key);
}

void Asset::KeepLoaded(std::shared_ptr<Asset> dependency) {
  // An asset owning itself would never be freed.
  if (!dependency || dependency.get() == this) return;
  if (std::find(_dependencies.begin(), _dependencies.end(), dependency) == _dependencies.end())
    _dependencies.push_back(std::move(dependency));
}

}  // namespace engine
