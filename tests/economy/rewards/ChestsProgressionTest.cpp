/*
 * Checks the key count that opens the chest screen and how it is stored together with the number
 * of chests opened. Setting the keys writes them to preferences at once, while the flush to disk
 * is seen after the save service reacts to an application pause. A later instance gets both counts
 * back through Load. A negative stored key count loads as 0 and is logged.
 */
#include "economy/rewards/ChestsProgression.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/storage/KVStorageSaveService.h"
#include "core/storage/PrefsDataStorage.h"
#include "economy/StoreFixture.h"
#include "engine/core/Log.h"

namespace {

using economy::ChestsProgression;

class ChestsProgressionTest : public economytest::StoreFixture {
 protected:
  std::shared_ptr<core::PrefsDataStorage> storage = std::make_shared<core::PrefsDataStorage>();
};

TEST_F(ChestsProgressionTest, TheChestScreenOpensFromTheRequiredKeys) {
  struct Case {
    int keys, minToOpen;
    bool canOpen;
  };
  // The limit itself is enough, so 3 of 3 opens, and a limit of 0 opens with no keys at all.
  for (const Case& c : {Case{2, 3, false}, Case{3, 3, true}, Case{7, 3, true}, Case{4, 5, false},
                        Case{0, 0, true}}) {
    ChestsProgression progression(storage, c.minToOpen);
    progression.SetCollectedKeys(c.keys);
    EXPECT_EQ(progression.CanOpen(), c.canOpen) << c.keys << " of " << c.minToOpen;
  }
  // Without a second argument the limit is 3.
  EXPECT_EQ(ChestsProgression(storage).MinToOpen(), 3);
}

TEST_F(ChestsProgressionTest, KeysAreWrittenOnChangeAndSavedWithTheOpenedCount) {
  auto fresh = std::make_shared<ChestsProgression>(storage, 3);
  fresh->Load();
  EXPECT_EQ(fresh->CollectedKeys(), 0);
  EXPECT_EQ(fresh->TotalOpened(), 0);
  EXPECT_FALSE(fresh->CanOpen());

  // The opened count is put straight into preferences, and a new instance loads it, since the
  // first one has already read 0.
  engine::Prefs::SetInt("chests_opened", 4);
  auto progression = std::make_shared<ChestsProgression>(storage, 3);
  progression->Load();
  progression->SetCollectedKeys(5);
  EXPECT_EQ(engine::Prefs::GetInt("chests_keys", -1), 5);  // At once, before any save.

  auto& service =
      engine::Object::Create("[SaveService]")->AddComponent<core::KVStorageSaveService>();
  service.KVStorage = storage;
  service.AddSavable(progression);
  runtime.SendApplicationPause(true);
  auto disk = OnDisk();
  EXPECT_EQ(disk->GetInt("chests_keys", -1), 5);
  // The saved count is the loaded 4, so changing the keys leaves it alone.
  EXPECT_EQ(disk->GetInt("chests_opened", -1), 4);

  Relaunch();
  // Nothing is carried over in memory, so both counts have to come from what was saved.
  ChestsProgression next(storage);
  next.Load();
  EXPECT_EQ(next.CollectedKeys(), 5);
  EXPECT_EQ(next.TotalOpened(), 4);
}

TEST_F(ChestsProgressionTest, ANegativeStoredKeyCountReadsAsNone) {
  engine::Prefs::SetInt("chests_keys", -2);
  engine::LogCapture log;
  ChestsProgression progression(storage);
  progression.Load();
  EXPECT_EQ(progression.CollectedKeys(), 0);
  EXPECT_TRUE(
      log.Contains("ChestsProgression: stored \"chests_keys\" is -2, below 0; it reads as 0"));
}

}  // namespace
