/*
 * Keeps the gift-box fill as a pair, before and after the latest gain, and moves both values
 * between memory and storage. Without storage, Save does nothing and Load sets both to 0.
 */
#include "economy/inventory/PlayerRewardGroup.h"

#include <cmath>

#include "engine/core/Log.h"

namespace economy {

PlayerRewardGroup::PlayerRewardGroup(std::shared_ptr<core::IKVStorage> storage)
    : _storage(std::move(storage)) {
  if (!_storage) engine::Log::Error("PlayerRewardGroup: no storage; progress is not kept");
}

// Starting from empty, levels 1 and 2 give 0.5 and then 1.0, which IsFull accepts. Nothing here
// caps or empties the fill, so that is left to the callers.
void PlayerRewardGroup::AddLevelProgress(int currentLevel) {
  PrevGiftBoxProgress = GiftBoxProgress;
  const bool firstTwo = currentLevel == 1 || currentLevel == 2;
  GiftBoxProgress += firstTwo ? FirstTwoLevelsGiftBoxProgress : DefaultGiftBoxProgress;
}

void PlayerRewardGroup::Save() {
  if (!_storage) return;
  _storage->SetFloat(PrevProgressKey, PrevGiftBoxProgress);
  _storage->SetFloat(ProgressKey, GiftBoxProgress);
}

void PlayerRewardGroup::Load() {
  PrevGiftBoxProgress = Read(PrevProgressKey);
  GiftBoxProgress = Read(ProgressKey);
}

float PlayerRewardGroup::Read(const char* key) const {
  if (!_storage) return 0;
  const float value = _storage->GetFloat(key, 0);
  if (std::isfinite(value)) return value;
  engine::Log::Error(std::string("PlayerRewardGroup: stored \"") + key +
                     "\" is not a finite number; it reads as 0");
  return 0;
}

}  // namespace economy
