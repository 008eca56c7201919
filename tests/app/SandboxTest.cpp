/*
 * Runs the sandbox scene without a window and checks the physics by outcome: block positions are
 * recorded, 240 frames pass, and the same blocks are measured again.
 */
#include <gtest/gtest.h>

#include "app/AppTypes.h"
#include "engine/assets/ProjectSettings.h"
#include "engine/reflect/TypeRegistry.h"
#include "support/GameRuntime.h"

namespace {

// The sandbox scene headless: the ball is thrown into the tower and knocks blocks down.
TEST(SandboxTest, TheBallKnocksTheTowerDown) {
  testsupport::GameRuntime runtime;
  app::RegisterAllTypes(engine::TypeRegistry::Instance());
  engine::LoadProjectSettings(runtime);
  auto list = runtime.Scenes().BuildList();
  list.push_back({"sandbox", "scenes/sandbox.json"});
  runtime.Scenes().SetBuildList(list);
  // The build list is addressed by index, and the sandbox was just appended, so its index is the
  // size minus one.
  runtime.Scenes().LoadScene(static_cast<int>(list.size()) - 1);
  runtime.Frame();
  engine::Scene* scene = runtime.Scenes().ActiveScene();
  ASSERT_NE(scene, nullptr);
  engine::Object* tower = scene->Find("Tower");
  engine::Object* ball = scene->Find("Ball");
  ASSERT_NE(tower, nullptr);
  ASSERT_NE(ball, nullptr);
  std::vector<engine::Vec3> before;
  for (const auto& block : tower->Children()) before.push_back(block->GetTransform().Position());
  for (int i = 0; i < 240; ++i) runtime.Frame();
  EXPECT_GT(ball->GetTransform().Position().z, 5.0f);
  int moved = 0;
  // Blocks are matched by child index, so the tower's children must keep their order and number
  // throughout the run.
  for (size_t i = 0; i < before.size(); ++i)
    if (glm::length(tower->Children()[i]->GetTransform().Position() - before[i]) > 0.5f) ++moved;
  EXPECT_GE(moved, 3);
  engine::Object* marker = scene->Find("Ray Marker");
  ASSERT_NE(marker, nullptr);
  EXPECT_TRUE(marker->ActiveSelf());
}

}  // namespace
