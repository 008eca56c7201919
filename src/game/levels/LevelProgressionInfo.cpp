#include "game/levels/LevelProgressionInfo.h"

#include "engine/core/Log.h"
#include "engine/platform/PrefsStore.h"

namespace game {

namespace {

int ReadCounter(const char* key) {
  int value = engine::Prefs::GetInt(key, 0);
  if (value >= 0) return value;
  engine::Log::Warning(std::string("LevelProgressionInfo: stored ") + key + " is " +
                       std::to_string(value) + ", below 0; using 0");
  return 0;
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
