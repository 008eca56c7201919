/*
 * Checks that PrefsDataStorage hands reads, writes and flushes on to the engine's preference
 * store. Absent keys give the caller's default, and written values can be seen through
 * engine::Prefs before Save puts them on disk. An integer read that meets stored text logs one
 * line and gives the default.
 */
#include "core/storage/PrefsDataStorage.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/PrefsStore.h"
#include "support/StoreRuntime.h"

namespace {

TEST(PrefsDataStorage, ForwardsToThePreferenceStoreAndFlushesIt) {
  testsupport::StoreRuntime runtime;
  core::PrefsDataStorage storage;
  EXPECT_EQ(storage.GetInt("chests_keys", 3), 3);
  EXPECT_EQ(storage.GetFloat("ztr_curr_gb_progress", 0.5f), 0.5f);
  EXPECT_EQ(storage.GetString("timeCollected", "never"), "never");

  storage.SetInt("chests_keys", 2);
  storage.SetFloat("ztr_curr_gb_progress", 0.25f);
  storage.SetString("timeCollected", "2024-01-02 03:04:05");
  // Reading through engine::Prefs instead of the storage shows that the values really arrived in
  // the shared store.
  EXPECT_EQ(engine::Prefs::GetInt("chests_keys", 0), 2);
  EXPECT_EQ(engine::Prefs::GetFloat("ztr_curr_gb_progress", 0), 0.25f);
  EXPECT_EQ(engine::Prefs::GetString("timeCollected", ""), "2024-01-02 03:04:05");
  storage.Save();
  EXPECT_FALSE(engine::Prefs::Store().HasPendingChanges());

  engine::PrefsStore onDisk(runtime.PrefsFile());
  EXPECT_EQ(onDisk.GetInt("chests_keys", 0), 2);
}

TEST(PrefsDataStorage, AnIntegerReadOfAnotherTypeIsLoggedAndReadsAsTheDefault) {
  testsupport::StoreRuntime runtime;
  core::PrefsDataStorage storage;
  storage.SetString("chests_keys", "lots");
  engine::LogCapture log;
  EXPECT_EQ(storage.GetInt("chests_keys", 0), 0);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].Text,
            "PrefsDataStorage: stored \"chests_keys\" is the text \"lots\", not an integer; it "
            "reads as 0");
  // The mismatched text is not removed by the failed read.
  EXPECT_TRUE(engine::Prefs::HasKey("chests_keys"));
}

}  // namespace
