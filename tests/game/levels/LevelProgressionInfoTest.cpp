/*
 * Checks that the level progression saves its counters and copes with bad stored values. Each test
 * gets a fresh fixture with its own runtime, works through the global preferences and compares the
 * loaded fields with what the store holds.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/PrefsStore.h"
#include "game/levels/LevelProgressionInfo.h"
#include "support/GameRuntime.h"

namespace {

using engine::Prefs;
using game::LevelProgressionInfo;

struct ProgressionStore : ::testing::Test {
  std::filesystem::path File() const { return runtime.PrefsFile(); }

  testsupport::GameRuntime runtime;
};

TEST_F(ProgressionStore, SaveWritesBothCountersToDiskAtOnce) {
  LevelProgressionInfo info;
  // With nothing stored yet, both counters load as 0.
  EXPECT_EQ(info.Load().CurrentLevel, 0);
  EXPECT_EQ(info.PassedBonusLevels, 0);
  info.CurrentLevel = 12;
  info.PassedBonusLevels = 3;
  info.IsWin = true;
  info.LastSpawnedLevel = "[levels/a.json]";
  info.Save();
  // Save must flush by itself; nothing may be left waiting for a later write.
  EXPECT_FALSE(Prefs::Store().HasPendingChanges());

  // Another store on the same file sees what was flushed.
  engine::PrefsStore reopened(File());
  EXPECT_EQ(reopened.GetInt("ls_current_level"), 12);
  EXPECT_EQ(reopened.GetInt("ls_bonus_level"), 3);

  LevelProgressionInfo loaded;
  loaded.Load();
  EXPECT_EQ(loaded.CurrentLevel, 12);
  EXPECT_EQ(loaded.PassedBonusLevels, 3);
  EXPECT_FALSE(loaded.IsWin);  // Not persisted.
  EXPECT_EQ(loaded.LastSpawnedLevel, "");
}

TEST_F(ProgressionStore, BadStoredCountersLoadAsZeroWithoutTouchingTheStore) {
  // One value of the right type but out of range, and one of the wrong type, so that both checks
  // are exercised.
  Prefs::SetInt("ls_current_level", -4);
  Prefs::SetString("ls_bonus_level", "three");
  // Capturing starts after the bad values are stored, so the counts below cover just what Load
  // reports.
  engine::LogCapture log;
  LevelProgressionInfo info;
  info.Load();
  EXPECT_EQ(info.CurrentLevel, 0);
  EXPECT_EQ(info.PassedBonusLevels, 0);
  EXPECT_EQ(
      log.Count("LevelProgressionInfo: stored \"ls_current_level\" is -4, below 0; it reads as 0"),
      1);
  EXPECT_EQ(
      log.Count("LevelProgressionInfo: stored \"ls_bonus_level\" is the text \"three\", not an "
                "integer; it reads as 0"),
      1);
  // Load corrects the value in memory and leaves the stored -4 as it was.
  EXPECT_EQ(Prefs::GetInt("ls_current_level"), -4);
}

}  // namespace
