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
  static constexpr const char* PrevProgressKey = "ztr_prev_gb_progress";
  static constexpr const char* ProgressKey = "ztr_curr_gb_progress";

  explicit PlayerRewardGroup(std::shared_ptr<core::IKVStorage> storage);

  // The fill before and after the last increase.
  float PrevGiftBoxProgress = 0;
  float GiftBoxProgress = 0;

  // Writes both values; the storage is flushed by whoever asked for the save.
  void Save() override;
  // A stored value that is not a finite number is logged and reads as 0.
  void Load() override;

 private:
  float Read(const char* key) const;

  std::shared_ptr<core::IKVStorage> _storage;
};

}  // namespace economy
