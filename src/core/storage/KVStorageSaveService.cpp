/*
 * Funnels the pause, focus-loss and quit callbacks into one Save(), which may therefore run more
 * than once on the way out.
 */
#include "core/storage/KVStorageSaveService.h"

namespace core {

KVStorageSaveService& KVStorageSaveService::AddSavable(std::shared_ptr<ISaveLoad> savable) {
  SaveLoads.push_back(std::move(savable));
  return *this;
}

void KVStorageSaveService::Save() {
  for (const auto& savable : SaveLoads)
    if (savable) savable->Save();
  // Comes last so that the flush covers what the objects above have just written.
  if (KVStorage) KVStorage->Save();
}

void KVStorageSaveService::OnApplicationPause(bool paused) {
  if (paused) Save();
}

void KVStorageSaveService::OnApplicationFocus(bool focused) {
  if (!focused) Save();
}

void KVStorageSaveService::OnApplicationQuit() {
  Save();
}

}  // namespace core
