/*
 * Checks that gift box progress is loaded from preferences and reaches the disk only when the save
 * service saves its savables, here on an application pause. The group, the service and a second
 * group share one storage, so what the first holds at the pause is what the last one loads. A
 * stored value that is not finite loads as 0 and is logged.
 */
#include "economy/inventory/PlayerRewardGroup.h"

#include <gtest/gtest.h>

#include <limits>

#include "core/storage/KVStorageSaveService.h"
#include "core/storage/PrefsDataStorage.h"
#include "economy/StoreFixture.h"
#include "engine/core/Log.h"

namespace {

using economy::PlayerRewardGroup;

class PlayerRewardGroupTest : public economytest::StoreFixture {
 protected:
  std::shared_ptr<core::PrefsDataStorage> storage = std::make_shared<core::PrefsDataStorage>();
};

TEST_F(PlayerRewardGroupTest, ProgressIsKeptOnlyWhenTheSaveServiceSaves) {
  auto group = std::make_shared<PlayerRewardGroup>(storage);
  group->Load();
  EXPECT_EQ(group->PrevGiftBoxProgress, 0.0f);
  EXPECT_EQ(group->GiftBoxProgress, 0.0f);

  group->PrevGiftBoxProgress = 0.5f;
  group->GiftBoxProgress = 0.7f;
  EXPECT_FALSE(engine::Prefs::HasKey("ztr_curr_gb_progress"));  // Nothing writes on change.

  auto& service =
      engine::Object::Create("[SaveService]")->AddComponent<core::KVStorageSaveService>();
  service.KVStorage = storage;
  service.AddSavable(group);
  runtime.SendApplicationPause(true);
  auto disk = OnDisk();
  // The default of -1 tells a missing key from a stored 0.
  EXPECT_FLOAT_EQ(disk->GetFloat("ztr_prev_gb_progress", -1), 0.5f);
  EXPECT_FLOAT_EQ(disk->GetFloat("ztr_curr_gb_progress", -1), 0.7f);

  PlayerRewardGroup next(storage);
  next.Load();
  EXPECT_FLOAT_EQ(next.PrevGiftBoxProgress, 0.5f);
  EXPECT_FLOAT_EQ(next.GiftBoxProgress, 0.7f);
}

TEST_F(PlayerRewardGroupTest, ANonFiniteStoredProgressReadsAsEmpty) {
  engine::Prefs::SetFloat("ztr_curr_gb_progress", std::numeric_limits<float>::infinity());
  // Capturing starts before the group is built, so a message logged while it loads is not missed.
  engine::LogCapture log;
  PlayerRewardGroup group(storage);
  group.Load();
  EXPECT_EQ(group.GiftBoxProgress, 0.0f);
  EXPECT_TRUE(log.Contains(
      "PlayerRewardGroup: stored \"ztr_curr_gb_progress\" is not a finite number; it reads as 0"));
}

}  // namespace
