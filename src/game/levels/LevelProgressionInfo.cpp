/*
 * Moves the two progression counters between memory and the preference store; IsWin and
 * LastSpawnedLevel are not stored.
 */
#include "game/levels/LevelProgressionInfo.h"

#include "engine/platform/PrefsStore.h"

namespace game {

namespace {

// Counters count up from 0.
int ReadCounter(const char* key) {
  // The 0 after the key is the default, so a new player starts at level 0.
  return engine::Prefs::Store().Read("LevelProgressionInfo", key, 0, {.Min = 0});
}

}  // namespace

LevelProgressionInfo& LevelProgressionInfo::Load() {
  CurrentLevel = ReadCounter(CurrentLevelKey);
  PassedBonusLevels = ReadCounter(BonusLevelKey);
  return *this;
}

void LevelProgressionInfo::Save() {
  engine::Prefs::SetInt(CurrentLevelKey, CurrentLevel);
  engine::Prefs::SetInt(BonusLevelKey, PassedBonusLevels);
  engine::Prefs::Save();
}

}  // namespace game
