#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

// Base of every loaded asset (configuration structs, prefabs, scenes, clips, materials...).
// The database sets the key before the described fields are read, then calls OnLoaded.
class Asset : public Trackable {
 public:
  Asset() = default;
  ~Asset() override = default;

  // The path of the asset's file under the asset root, e.g. "prefabs/dummy.json".
  const std::string& Key() const { return _key; }
  // The file name without folder and extension, e.g. "dummy".
  const std::string& Name() const { return _name; }
  void SetKey(std::string key);

  // Runs on the main thread once every field is set and every referenced asset is loaded.
  virtual void OnLoaded() {}

  // Keeps another asset loaded for as long as this one is (references into a prefab's
  // template objects hold no ownership by themselves).
  void KeepLoaded(std::shared_ptr<Asset> dependency);

 private:
  std::string _key;
  std::string _name;
  std::vector<std::shared_ptr<Asset>> _dependencies;
};

}  // namespace engine
