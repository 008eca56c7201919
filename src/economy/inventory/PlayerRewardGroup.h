#pragma once

#include <memory>

#include "core/storage/IKVStorage.h"
#include "core/storage/ISaveLoad.h"

namespace economy {

// The player's gift-box progress, 0 for empty; 0.98 or more counts as full. Saved only when
// the save service saves.
class PlayerRewardGroup final : public core::ISaveLoad {
 public:
  static constexpr float DefaultGiftBoxProgress = 0.2f;
  // The fill for each of the first two completed levels.
  static constexpr float FirstTwoLevelsGiftBoxProgress = 0.5f;
  // A box this full opens.
  static constexpr float FullGiftBoxProgress = 0.98f;
  static constexpr const char* PrevProgressKey = "ztr_prev_gb_progress";
  static constexpr const char* ProgressKey = "ztr_curr_gb_progress";

  explicit PlayerRewardGroup(std::shared_ptr<core::IKVStorage> storage);

  // The fill before and after the last increase.
  float PrevGiftBoxProgress = 0;
  float GiftBoxProgress = 0;

  // One completed level's gain, remembering the fill before it: half a box on the first two
  // levels (`currentLevel` 1 or 2, counted after the win), else a fifth.
  void AddLevelProgress(int currentLevel);
  bool IsFull() const { return GiftBoxProgress >= FullGiftBoxProgress; }

  // Writes both values; the storage is flushed by whoever asked for the save.
  void Save() override;
  // A stored value that is not a finite number is logged and reads as 0.
  void Load() override;

 private:
  float Read(const char* key) const;

  std::shared_ptr<core::IKVStorage> _storage;
};

}  // namespace economy
