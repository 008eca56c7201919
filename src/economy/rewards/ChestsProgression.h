#pragma once

#include <memory>

#include "core/storage/IKVStorage.h"
#include "core/storage/ISaveLoad.h"

namespace economy {

// The chest keys the player holds. Every change is written at once; the save service writes
// them again when it saves.
class ChestsProgression final : public core::ISaveLoad {
 public:
  static constexpr const char* KEYS_SAVE_KEY = "chests_keys";
  static constexpr const char* OPENED_CHESTS_SAVE_KEY = "chests_opened";

  explicit ChestsProgression(std::shared_ptr<core::IKVStorage> dataStorage, int minToOpen = 3);

  int CollectedKeys() const { return _collectedKeys; }
  void SetCollectedKeys(int value);
  // Keys needed before the chest screen is offered.
  int MinToOpen() const { return _minToOpen; }
  int TotalOpened() const { return _totalOpened; }
  bool CanOpen() const { return _collectedKeys >= _minToOpen; }

  // Writes the opened count, then the keys; the storage is flushed by whoever asked.
  void Save() override;
  // A negative stored count is logged and reads as 0.
  void Load() override;

 private:
  int Read(const char* key) const;

  int _minToOpen;
  int _collectedKeys = 0;
  // Kept as stored: nothing in the game changes it.
  int _totalOpened = 0;
  std::shared_ptr<core::IKVStorage> dataStorage;
};

}  // namespace economy
