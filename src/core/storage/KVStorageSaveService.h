#pragma once

#include <memory>
#include <vector>

#include "core/storage/IKVStorage.h"
#include "core/storage/ISaveLoad.h"
#include "engine/core/Behaviour.h"

namespace core {

// Saves the registered objects, then flushes the storage, whenever the application is paused,
// loses focus or is about to quit: a phone may kill a paused game without warning.
class KVStorageSaveService final : public engine::Behaviour {
 public:
  std::shared_ptr<IKVStorage> KVStorage;
  std::vector<std::shared_ptr<ISaveLoad>> SaveLoads;

  // Appends to SaveLoads; returns the service so calls chain.
  KVStorageSaveService& AddSavable(std::shared_ptr<ISaveLoad> savable);
  // Saves every registered object in registration order, then flushes KVStorage.
  void Save();

  void OnApplicationPause(bool paused) override;
  void OnApplicationFocus(bool focused) override;
  void OnApplicationQuit() override;
};

}  // namespace core
