/*
 * Holds the key count and the opened-chest count and mirrors them to storage. Load replaces both
 * values in memory, so it belongs before any change that should last. Without storage the counts
 * still work in memory, but Load sets them to 0.
 */
#include "economy/rewards/ChestsProgression.h"

#include <string>

#include "engine/core/Log.h"

namespace economy {

ChestsProgression::ChestsProgression(std::shared_ptr<core::IKVStorage> storage, int minToOpen)
    : _minToOpen(minToOpen), dataStorage(std::move(storage)) {
  if (!dataStorage) engine::Log::Error("ChestsProgression: no storage; keys are not kept");
}

void ChestsProgression::SetCollectedKeys(int value) {
  _collectedKeys = value;
  if (dataStorage) dataStorage->SetInt(KEYS_SAVE_KEY, _collectedKeys);
}

void ChestsProgression::Save() {
  if (!dataStorage) return;
  dataStorage->SetInt(OPENED_CHESTS_SAVE_KEY, _totalOpened);
  dataStorage->SetInt(KEYS_SAVE_KEY, _collectedKeys);
}

void ChestsProgression::Load() {
  _collectedKeys = Read(KEYS_SAVE_KEY);
  _totalOpened = Read(OPENED_CHESTS_SAVE_KEY);
}

int ChestsProgression::Read(const char* key) const {
  if (!dataStorage) return 0;
  const int value = dataStorage->GetInt(key, 0);
  // A stored -2, for example, is logged and becomes 0 in memory; the stored value stays until the
  // next write.
  if (value >= 0) return value;
  engine::Log::Error("ChestsProgression: stored \"" + std::string(key) + "\" is " +
                     std::to_string(value) + ", below 0; it reads as 0");
  return 0;
}

}  // namespace economy
