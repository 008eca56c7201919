/*
 * Checks how a physics world picks up its project settings when the runtime is made. One test
 * reads the shipped file, one a file with good and bad entries, and one an empty folder. The log
 * is captured before each runtime is built, so messages from start-up count as well.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "PhysicsFixture.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSettings.h"
#include "support/TestSupport.h"

namespace {

using engine::Physics;
using engine::PhysicsSettings;
using physicstest::PhysicsRuntime;

TEST(PhysicsSettingsTest, ShippedSettingsLoadCleanly) {
  engine::LogCapture log;
  PhysicsRuntime runtime;
  auto settings = engine::AssetDatabase::Load<PhysicsSettings>(PhysicsSettings::DefaultKey);
  ASSERT_TRUE(settings);
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_NEAR(settings->Gravity.y, -9.81f, 1e-5f);
  EXPECT_EQ(settings->NameToLayer("Ball"), 9);
  EXPECT_EQ(settings->NameToLayer("Nothing"), -1);
}

// A world made while the project's file has bad entries keeps the good ones and says which
// entries it dropped.
TEST(PhysicsSettingsTest, WorldAppliesTheFileAndReportsBadEntries) {
  testsupport::TempDir dir;
  // The file has to be in place before the runtime is made, since the world reads its settings
  // then.
  std::filesystem::create_directories(dir.Path() / "settings");
  std::ofstream(dir / "settings/physics.json") << R"({
    "kind": "config", "type": "PhysicsSettings",
    "gravity": [0, -5, 0],
    "defaultSolverIterations": 0,
    "ignoredLayerPairs": [ {"layerA": 9, "layerB": 12}, {"layerA": 40, "layerB": 1} ]
  })";
  engine::LogCapture log;
  PhysicsRuntime runtime{{.Assets = dir.Path()}};

  EXPECT_EQ(Physics::Gravity(), engine::Vec3(0, -5, 0));
  // The file lists the pair as 9 and 12; asking the other way round shows that order does not
  // matter.
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(12, 9));
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(1, 8));
  EXPECT_TRUE(
      log.Contains("settings/physics.json at /ignoredLayerPairs/1: expected layers in "
                   "0..31, got 40 and 1; the pair is ignored"));
  EXPECT_TRUE(
      log.Contains("settings/physics.json at /defaultSolverIterations: expected at "
                   "least 1, got 0; using 6"));
  // Exactly one line for each bad entry, and none for the good ones.
  EXPECT_EQ(log.Lines().size(), 2u);
}

TEST(PhysicsSettingsTest, WithoutASettingsFileTheDefaultsHold) {
  testsupport::TempDir dir;
  engine::LogCapture log;
  PhysicsRuntime runtime{{.Assets = dir.Path()}};
  EXPECT_EQ(Physics::Gravity(), engine::Vec3(0, -9.81f, 0));
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(9, 12));
  // A missing file is a normal case and is not reported.
  EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
