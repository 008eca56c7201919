#pragma once

#include <string>

namespace game {

// The player's place in the level funnel, stored as one counter that survives app runs.
class LevelProgressionInfo {
 public:
  static constexpr const char* CurrentLevelKey = "ls_current_level";
  static constexpr const char* BonusLevelKey = "ls_bonus_level";

  // Index of the level being played; the funnel takes it modulo its length. Persisted.
  int CurrentLevel = 0;
  // Persisted with CurrentLevel; nothing in the game changes it.
  int PassedBonusLevels = 0;
  // Whether the last finished round was won.
  bool IsWin = false;
  // The last requested level as "[key]", the level name analytics report.
  std::string LastSpawnedLevel;

  LevelProgressionInfo& Load();
  // Writes both counters and flushes the store to disk at once.
  void Save();
};

}  // namespace game
