/*
 * Boots the game without a window and checks the order in which its systems are registered. The
 * test runs frames until the world exists, takes the top-level groups from the scene's startup
 * object, then looks inside the round group. Names turns a group into a list of strings, so that a
 * failed comparison prints system names. The round group is checked against kOrder twice, once for
 * order and once for size, and both checks are needed to prove that it is complete.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/EcsStartup.h"
#include "app/GameHost.h"
#include "engine/core/Runtime.h"
#include "support/TestSupport.h"

namespace {

// The round group's run order as the design fixes it; systems of features that are not in
// the game yet are simply absent, the others must keep this order.
const std::vector<std::string> kOrder = {"GameInit",
                                         "GenericColorsSystem",
                                         "AdActionsDispatcher",
                                         "SkipLevelSystem",
                                         "GetBallsProcessing",
                                         "X2ProgressProcessing",
                                         "GetBoxRewardProcessing",
                                         "AddKeysProcessing",
                                         "AddKeysDailyRewardProcessing",
                                         "AddCoinsProcessing",
                                         "AddCoinsDailyRewardProcessing",
                                         "BonusRewardCoinsProcessing",
                                         "SlinghShotViewSystem",
                                         "CloudsSystem",
                                         "KeyHolderSpawner",
                                         "RadialHolderMovementSystem",
                                         "FixedTrackIssuer",
                                         "BallCollisionTracker",
                                         "RoundCompletionTracker",
                                         "RoundFailedTracker",
                                         "AreaOfEffectSystem",
                                         "FallOffDestructor",
                                         "DisplacementDestructor",
                                         "DummyHItDestructor",
                                         "HitZoneActivator",
                                         "KeyHolderHitProcessing",
                                         "ParticlePoolsRunner",
                                         "DummyDestroyEffector",
                                         "CameraDragDisplacementEffector",
                                         "TargetRagdollEffector",
                                         "RoundCompletedParticlesEffector",
                                         "BlockDisposalEffector",
                                         "ElectroEffector",
                                         "BurnEffector",
                                         "IceEffector",
                                         "PhysicsRunner",
                                         "AimingSystem",
                                         "TrajectoryLineSystem",
                                         "ShootingSystem",
                                         "SessionBulletsSystem",
                                         "ProgressBarDrawer",
                                         "RateUSProcessing",
                                         "DebugMenuSystem",
                                         "RoundFailedEventTracker",
                                         "StateCleanupSystem",
                                         "NextLevelStateProcessing",
                                         "GamePlayStateProcessing",
                                         "RoundCompletedStateProcessing",
                                         "RoundFailedStateProcessing",
                                         "TimedDestructorSystem"};

// Keeps the group's member order and does not descend: a nested group gives just its own name.
// This is why the same helper serves both the outer list and the round group.
std::vector<std::string> Names(const ecs::Systems& group) {
  std::vector<std::string> out;
  for (const ecs::ISystem* s : group.Members()) out.push_back(s->Name());
  return out;
}

TEST(ZTRGameSystemsTest, TheGameSceneBuildsTheRoundGroupInTheFixedOrder) {
  // Declared before the host, so it is destroyed after it and the host never outlives the object
  // that owns its data folder.
  testsupport::TempDir data;
  app::CommandLine cl;
  cl.Headless = true;
  cl.DataDir = data.Path().string();
  app::GameHost host(cl);
  // The world is not there straight after construction, so frames are run until it appears. The
  // limit of 120 turns a start that never finishes into a failed assertion on the next line
  // instead of an endless loop.
  for (int i = 0; i < 120 && !host.World(); ++i) host.Frame();
  ASSERT_NE(host.World(), nullptr);
  engine::Scene* scene = host.Runtime().Scenes().ActiveScene();
  ASSERT_NE(scene, nullptr);
  auto* ecsHost = scene->Find("[EcsStartup]")->GetComponent<app::EcsStartup>();
  // A null group would be dereferenced just below, so the test has to stop here.
  ASSERT_NE(ecsHost->MainSystems(), nullptr);

  std::vector<std::string> groups = Names(*ecsHost->MainSystems());
  // This list is exact, unlike the filtered comparison further down: adding, removing or moving a
  // top-level group means editing it, and perhaps the index used next.
  EXPECT_EQ(groups, (std::vector<std::string>{"UTimeSystem", "UICore", "ViewHub", "UserInput",
                                              "UPhysics", "Positioning", "LevelSpawner", "currency",
                                              "ZTRGame", "EndFrame"}));
  // Index 8, counted from zero, is "ZTRGame" in the list above. That comparison does not stop the
  // test when it fails, so the cast guards this step: it gives null if the member at 8 is not
  // itself a group.
  auto* round = dynamic_cast<ecs::Systems*>(ecsHost->MainSystems()->Members()[8]);
  ASSERT_NE(round, nullptr);
  std::vector<std::string> present = Names(*round);
  // Builds the order the present systems ought to have by walking kOrder and keeping the names
  // that were found. If kOrder were A, B, C and the group held C, A, the result would be A, C and
  // the comparison would fail. A system kOrder does not know, or one registered twice, also fails,
  // because it appears more often in `present` than in `expected`.
  std::vector<std::string> expected;
  for (const std::string& name : kOrder)
    if (std::find(present.begin(), present.end(), name) != present.end()) expected.push_back(name);
  EXPECT_EQ(present, expected);
  // kOrder has 50 names, so this requires all of them. The comparison above would still pass with
  // a system missing, since an absent name is dropped from both lists. A new system needs its
  // place in kOrder and a higher number here.
  EXPECT_EQ(present.size(), 50u);
}

}  // namespace
