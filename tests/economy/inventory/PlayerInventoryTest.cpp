/*
 * Checks which balls and slingshots a player owns and has selected, and how that state moves to
 * and from preferences. For each kind, one key holds the list of owned IDs and another the current
 * ID; a new inventory reads them, and adding or selecting an item writes them to disk without a
 * call to Save. Relaunch followed by another Make plays the part of the next start of the game.
 * OnDisk opens its own store on the file and so sees only what was flushed.
 */
#include "economy/inventory/PlayerInventory.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/storage/IntArrayPrefs.h"
#include "economy/StoreFixture.h"
#include "engine/core/Log.h"

namespace {

using economy::BulletData;
using economy::BulletsGroup;
using economy::PlayerInventory;
using economy::SlinghshotData;
using economy::SlinghshotsGroup;
using Ids = std::vector<std::int32_t>;

// Catalogues of three balls and four slingshots whose views are plain objects.
class PlayerInventoryTest : public economytest::StoreFixture {
 protected:
  // The base fixture is constructed first, so its runtime already exists when the view objects are
  // created here. IDs equal positions, and the two catalogues differ in size, so a mix-up of the
  // kinds would show in the counts.
  PlayerInventoryTest() {
    for (int i = 0; i < 3; ++i) {
      BulletData ball;
      ball.ID = i;
      ball.View = engine::Object::Create("Ball" + std::to_string(i));
      // Fills the authored list only; the tests use the run-time list, Bullets, after Make has
      // built an inventory.
      bullets->bullets.push_back(ball);
    }
    for (int i = 0; i < 4; ++i) {
      SlinghshotData slingshot;
      slingshot.ID = i;
      slingshot.View = engine::Object::Create("Slingshot" + std::to_string(i));
      slingshots->Slingshots.push_back(slingshot);
    }
  }

  // Each call builds an inventory from the preferences as they stand, so a test must set stored
  // values before calling it.
  std::unique_ptr<PlayerInventory> Make() {
    return std::make_unique<PlayerInventory>(slingshots, bullets);
  }
  engine::Object* Ball(int i) { return bullets->bullets[i].View.Get(); }
  engine::Object* Slingshot(int i) { return slingshots->Slingshots[i].View.Get(); }

  std::shared_ptr<SlinghshotsGroup> slingshots = std::make_shared<SlinghshotsGroup>();
  std::shared_ptr<BulletsGroup> bullets = std::make_shared<BulletsGroup>();
};

TEST_F(PlayerInventoryTest, ANewPlayerOwnsAndUsesItemZeroWithoutWritingIt) {
  auto inventory = Make();
  EXPECT_EQ(inventory->PurchasedSlingshots, Ids{0});
  EXPECT_EQ(inventory->PurchasedBullets, Ids{0});
  EXPECT_EQ(inventory->CurrentSlingShot, 0);
  EXPECT_EQ(inventory->SelectedBulletID, 0);
  EXPECT_EQ(inventory->SelectedSlingshot.Get(), Slingshot(0));
  EXPECT_EQ(inventory->SelectedBullet.Get(), Ball(0));
  EXPECT_EQ(inventory->AllBulletsNumber, 3);
  EXPECT_EQ(inventory->AllSlingshotsNumber, 4);

  inventory->Addbullet(0);  // Already owned: nothing is written.
  inventory->AddSlingshot(0);
  // Item zero is owned and selected by default without being stored, so neither building the
  // inventory nor adding an owned item creates a key.
  for (const char* key : {"ztr_items", "ztr_items_current", "ztr_bullets", "ztr_bullets_current"})
    EXPECT_FALSE(engine::Prefs::HasKey(key)) << key;
}

TEST_F(PlayerInventoryTest, AcquisitionsKeepTheirOrderAndAreFlushedAtOnce) {
  auto inventory = Make();
  // The catalogue ends at ID 2, yet 3 is accepted: adding does not check the ID against it. The
  // second 3 is ignored as already owned, which leaves 0, 3, 1.
  inventory->Addbullet(3);
  inventory->Addbullet(1);
  inventory->Addbullet(3);
  inventory->AddSlingshot(2);
  // Save has not been called, so the list can only be in the file because adding flushed it.
  auto disk = OnDisk();
  // 01, then 0, 3 and 1 as four bytes each, least significant first.
  EXPECT_EQ(disk->GetString("ztr_bullets"), "AQAAAAADAAAAAQAAAA==");
  EXPECT_EQ(inventory->SelectedBulletID, 0);  // Adding does not select.

  Relaunch();
  auto next = Make();
  EXPECT_EQ(next->PurchasedBullets, (Ids{0, 3, 1}));
  EXPECT_EQ(next->PurchasedSlingshots, (Ids{0, 2}));
}

TEST_F(PlayerInventoryTest, SelectionsAreWrittenThroughAndPickTheirViews) {
  auto inventory = Make();
  inventory->SetBullet(bullets->Bullets[2]);
  inventory->SetSlingshot(slingshots->Slingshots[3]);
  EXPECT_EQ(inventory->SelectedBullet.Get(), Ball(2));
  // The default of -1 is not a valid ID, so a key that was never written would fail the check.
  EXPECT_EQ(OnDisk()->GetInt("ztr_bullets_current", -1), 2);
  EXPECT_EQ(OnDisk()->GetInt("ztr_items_current", -1), 3);

  Relaunch();
  auto next = Make();
  EXPECT_EQ(next->SelectedBulletID, 2);
  EXPECT_EQ(next->SelectedBullet.Get(), Ball(2));
  EXPECT_EQ(next->CurrentSlingShot, 3);
  EXPECT_EQ(next->SelectedSlingshot.Get(), Slingshot(3));
}

TEST_F(PlayerInventoryTest, SelectionChangedCarriesOldThenNewBeforeTheFieldsChange) {
  auto inventory = Make();
  std::vector<std::string> seen;
  inventory->SelectionChanged.Subscribe([&](const economy::SlingshotViewTemplate& previous,
                                            const economy::SlingshotViewTemplate& next) {
    // Records the two arguments and then the inventory's own fields while the event is being sent.
    // The fields still show Slingshot0 and 0, so a handler that needs the new selection must take
    // it from its second argument.
    seen = {previous->Name(), next->Name(), inventory->SelectedSlingshot->Name(),
            std::to_string(inventory->CurrentSlingShot)};
  });
  inventory->SetSlingshot(slingshots->Slingshots[2]);
  EXPECT_EQ(seen, (std::vector<std::string>{"Slingshot0", "Slingshot2", "Slingshot0", "0"}));
  EXPECT_EQ(inventory->SelectedSlingshot.Get(), Slingshot(2));
}

TEST_F(PlayerInventoryTest, ACurrentIdOutsideTheCatalogueShowsEntryZeroAndIsKept) {
  // With four slingshots, 4 is the first ID past the end, 9 lies further out and -1 is below the
  // start; all three are outside the ball catalogue too.
  for (int stored : {4, 9, -1}) {
    engine::Prefs::SetInt("ztr_items_current", stored);
    engine::Prefs::SetInt("ztr_bullets_current", stored);
    auto inventory = Make();
    EXPECT_EQ(inventory->SelectedSlingshot.Get(), Slingshot(0)) << stored;
    EXPECT_EQ(inventory->SelectedBullet.Get(), Ball(0)) << stored;
    // Only the shown view falls back to entry zero. The field keeps the stored number, and the
    // preference is not corrected.
    EXPECT_EQ(inventory->CurrentSlingShot, stored);
    EXPECT_EQ(inventory->SelectedBulletID, stored);
    EXPECT_EQ(engine::Prefs::GetInt("ztr_items_current"), stored);
  }
}

TEST_F(PlayerInventoryTest, ABrokenStoredListMeansOwningOnlyItemZero) {
  struct Case {
    const char* Stored;
    const char* Line;  // The error logged, or null.
  };
  // The second text decodes to five bytes, a valid length, so it fails on its marker alone. The
  // last is a valid list without elements: it logs nothing, and item zero is still owned.
  const Case cases[] = {
      {"AQAAAA==", "Corrupt preference file for ztr_items"},     // 1 + 3 bytes.
      {"AgAAAAA=", "ztr_items is not a Int32 array"},            // Marker 2.
      {"not base64!", "Corrupt preference file for ztr_items"},  // Never written by the game.
      {"AQ==", nullptr},                                         // The empty list.
  };
  for (const Case& c : cases) {
    engine::Prefs::SetString("ztr_items", c.Stored);
    // The stored list is read while the inventory is built, so the capture has to start before
    // Make.
    engine::LogCapture log;
    auto inventory = Make();
    EXPECT_EQ(inventory->PurchasedSlingshots, Ids{0}) << c.Stored;
    if (c.Line) {
      EXPECT_EQ(log.Count(c.Line), 1) << c.Stored;
    } else {
      EXPECT_TRUE(log.Lines().empty()) << c.Stored;
    }
    EXPECT_EQ(engine::Prefs::GetString("ztr_items"), c.Stored);  // Left until the next change.
  }
}

TEST_F(PlayerInventoryTest, NotAcquiredItemsComeInCatalogueOrder) {
  auto inventory = Make();
  inventory->Addbullet(2);
  // Balls 0 and 2 are owned out of 0, 1 and 2, which leaves 1.
  auto missing = inventory->GetNoAquiredBullets(*bullets);
  ASSERT_EQ(missing.size(), 1u);
  EXPECT_EQ(missing[0].ID, 1);
  inventory->AddSlingshot(3);
  auto slingshotsLeft = inventory->GetNoAquiredSlingshots(*slingshots);
  ASSERT_EQ(slingshotsLeft.size(), 2u);
  EXPECT_EQ(slingshotsLeft[0].ID, 1);
  EXPECT_EQ(slingshotsLeft[1].ID, 2);

  // Adds only what is missing, behind what is already owned and in catalogue order: balls 0, 2
  // gain 1, and slingshots 0, 3 gain 1 and 2.
  inventory->AddAllBullets();
  inventory->AddAllSlingshots();
  EXPECT_TRUE(inventory->GetNoAquiredBullets(*bullets).empty());
  EXPECT_TRUE(inventory->GetNoAquiredSlingshots(*slingshots).empty());
  EXPECT_EQ(inventory->PurchasedBullets, (Ids{0, 2, 1}));
  EXPECT_EQ(inventory->PurchasedSlingshots, (Ids{0, 3, 1, 2}));
  EXPECT_EQ(core::IntArrayPrefs::GetIntArray("ztr_items"), (Ids{0, 3, 1, 2}));
}

TEST_F(PlayerInventoryTest, SaveWritesAllFourKeysAndFlushes) {
  auto inventory = Make();
  inventory->Save();
  auto disk = OnDisk();
  // Unlike building an inventory, an explicit Save stores the defaults too. The text is the type
  // byte 01 and four zero bytes, which is the list holding only 0.
  EXPECT_EQ(disk->GetString("ztr_items"), "AQAAAAA=");
  EXPECT_EQ(disk->GetString("ztr_bullets"), "AQAAAAA=");
  EXPECT_EQ(disk->GetInt("ztr_items_current", -1), 0);
  EXPECT_EQ(disk->GetInt("ztr_bullets_current", -1), 0);
}

TEST_F(PlayerInventoryTest, MissingOrEmptyCataloguesAreReportedAndSelectNothing) {
  engine::LogCapture log;
  // Passes no slingshot catalogue and a ball catalogue without entries, which are reported with
  // different messages. The capture stands above because both are logged during construction.
  PlayerInventory inventory(nullptr, std::make_shared<BulletsGroup>());
  EXPECT_TRUE(log.Contains("PlayerInventory: no slingshot catalogue"));
  EXPECT_TRUE(log.Contains("PlayerInventory: the ball catalogue is empty; no ball is selected"));
  EXPECT_FALSE(inventory.SelectedSlingshot);
  EXPECT_FALSE(inventory.SelectedBullet);
  EXPECT_EQ(inventory.AllBulletsNumber, 0);
  // With an empty catalogue there is nothing to add, and ID 0 stays owned although no entry
  // matches it.
  inventory.AddAllBullets();
  EXPECT_EQ(inventory.PurchasedBullets, Ids{0});
}

}  // namespace
