/*
 * Checks the ball and slingshot catalogues, both as built in memory and as loaded from asset
 * files. A BulletsGroup keeps an authored list, bullets, and a run-time list, Bullets, which is
 * copied from it once. The shipped catalogues are loaded from the source tree and checked for IDs
 * that match positions, usable views, prices and the number of rewarded items. Log captures catch
 * problems that a load reports while still returning a catalogue.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioTypes.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/GameTypes.h"

#include <fstream>
#include <set>
#include <string>

#include "economy/EconomyTypes.h"
#include "economy/inventory/BulletsGroup.h"
#include "economy/inventory/SlinghshotsGroup.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetTypes.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UiTypes.h"
#include "game/shooting/BulletView.h"
#include "game/shooting/SlinghshotView.h"
#include "support/GameRuntime.h"
#include "support/TestSupport.h"

namespace {

class CataloguesTest : public ::testing::Test {
 protected:
  CataloguesTest() {
    // The registry is a shared instance, and asset files name their types by string, so the types
    // must be known before a test loads a catalogue.
    auto& r = engine::TypeRegistry::Instance();
    engine::RegisterAssetTypes(r);
    engine::RegisterRenderTypes(r);
    engine::RegisterUiTypes(r);
    engine::RegisterPhysicsTypes(r);
    economy::RegisterEconomyTypes(r);
  }

  testsupport::GameRuntime runtime;
};

TEST_F(CataloguesTest, TheRunTimeBallListIsCopiedOnceOnFirstEnable) {
  economy::BulletsGroup group;
  group.bullets.resize(2);
  // An entry's ID has to equal its position, so the second one gets 1.
  group.bullets[1].ID = 1;
  group.OnEnable();
  ASSERT_EQ(group.Bullets.size(), 2u);
  group.Bullets.pop_back();  // Run-time changes survive a later enable.
  // A repeated copy would bring the run-time list back to two entries. It stays at one, and the
  // authored list keeps both.
  group.OnEnable();
  EXPECT_EQ(group.Bullets.size(), 1u);
  EXPECT_EQ(group.bullets.size(), 2u);
}

TEST_F(CataloguesTest, ShippedCataloguesLoadWithIdsAtTheirPositions) {
  // The items' looks carry the round's ball and slingshot views.
  game::RegisterGameTypes(engine::TypeRegistry::Instance());
  engine::RegisterAudioTypes(engine::TypeRegistry::Instance());
  engine::AssetDatabase::SetRoot(testsupport::SourceDir() / "assets");
  // Starts before the loads so that it sees their messages; only lines at error level fail the
  // test.
  engine::LogCapture log;
  auto balls = engine::AssetDatabase::Load<economy::BulletsGroup>("catalogues/balls.json");
  auto slingshots =
      engine::AssetDatabase::Load<economy::SlinghshotsGroup>("catalogues/slingshots.json");
  ASSERT_TRUE(balls);
  ASSERT_TRUE(slingshots);
  for (const engine::LogLine& line : log.Lines())
    EXPECT_NE(line.Level, engine::LogLevel::Error) << line.Text;

  // Plain, fire, area damage, ice, electric, split, fire split; five slingshots.
  ASSERT_EQ(balls->Bullets.size(), 7u);
  // Stops the test on a wrong size, since later checks index fixed positions in both lists.
  ASSERT_EQ(slingshots->Slingshots.size(), 5u);
  int rewardedBalls = 0;
  std::set<const engine::Object*> ballViews;
  for (std::size_t i = 0; i < balls->Bullets.size(); ++i) {
    const economy::BulletData& ball = balls->Bullets[i];
    EXPECT_EQ(ball.ID, static_cast<int>(i));
    // Reports a missing view or icon, after which the ASSERT stops the test before a null view is
    // dereferenced. A missing icon alone lets the loop go on.
    EXPECT_TRUE(ball.View && ball.Icon) << i;
    ASSERT_TRUE(ball.View) << i;
    EXPECT_TRUE(ball.View->GetComponent<game::BulletView>()) << i;
    // Loading a view does not prove that it can be built, so a copy is made of each one.
    EXPECT_TRUE(engine::Instantiate(*ball.View)) << i;
    if (i > 0) {
      EXPECT_GT(ball.Price, 0) << i;  // Only the starting ball is free.
    }
    // The set drops repeated pointers: if two of the seven balls shared a view, it would end with
    // six entries and fail the size check after the loop.
    ballViews.insert(ball.View.Get());
    // The flag adds 1 when set and 0 otherwise, so the sum counts the rewarded balls.
    rewardedBalls += ball.IsRewarded;
  }
  EXPECT_EQ(ballViews.size(), balls->Bullets.size());  // Every ball has its own look.
  EXPECT_EQ(rewardedBalls, 2);  // Won from chests; the rest are sold in the shop.
  // Position 2 is the area damage ball in the order listed above, and the flag sits on its view,
  // not on the catalogue entry.
  EXPECT_TRUE(balls->Bullets[2].View->GetComponent<game::BulletView>()->AreaDamage);
  int rewardedSlingshots = 0;
  for (std::size_t i = 0; i < slingshots->Slingshots.size(); ++i) {
    const economy::SlinghshotData& slingshot = slingshots->Slingshots[i];
    EXPECT_EQ(slingshot.ID, static_cast<int>(i));
    EXPECT_TRUE(slingshot.View && slingshot.PreviewObject && slingshot.Icon) << i;
    // The lines below dereference the view and the preview object, so the test ends here if either
    // is missing.
    ASSERT_TRUE(slingshot.View && slingshot.PreviewObject) << i;
    const auto* view = slingshot.View->GetComponent<game::SlinghshotView>();
    ASSERT_TRUE(view) << i;
    EXPECT_TRUE(view->BulletSpawnPoint) << i;
    EXPECT_TRUE(engine::Instantiate(*slingshot.View)) << i;
    EXPECT_TRUE(engine::Instantiate(*slingshot.PreviewObject)) << i;
    rewardedSlingshots += slingshot.IsRewarded;
  }
  EXPECT_EQ(rewardedSlingshots, 1);
  EXPECT_EQ(balls->Bullets[0].Price, 0);  // The starting items are free.
  EXPECT_EQ(slingshots->Slingshots[0].Price, 0);
}

TEST_F(CataloguesTest, AnEntryWhoseIdIsNotItsPositionIsReported) {
  testsupport::TempDir dir;
  // The second entry stands at index 1 but carries ID 5, which is the mismatch the load must name.
  std::ofstream(dir / "balls.json") << R"({ "kind": "config", "type": "BulletsGroup",
      "bullets": [ { "ID": 0 }, { "ID": 5, "Price": 10 } ] })";
  engine::AssetDatabase::SetRoot(dir.Path());
  engine::LogCapture log;
  auto balls = engine::AssetDatabase::Load<economy::BulletsGroup>("balls.json");
  ASSERT_TRUE(balls);
  EXPECT_TRUE(log.Contains(
      "BulletsGroup 'balls.json': bullets[1] has ID 5; an entry's ID must be its position"));
  // The mismatch is only reported: the entry stays in the list, and the load still succeeds.
  EXPECT_EQ(balls->Bullets.size(), 2u);
}

}  // namespace
