/*
 * Tests the system that fills the level progress bar, using a bar put together by hand from an
 * image and two texts. Tests add the entities and one-frame signals that a round would, and Frame
 * runs the drawer, removes the signals and gives the fill's tween time to end. The drawer's total
 * and running tween are read from the ProgressBarView on the screen entity. Ordinary levels fill
 * by target dummies killed, bonus levels by blocks gone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/tween/Tweener.h"
#include "support/GameRuntime.h"
#include "ui/hud/ProgressBar.h"
#include "ui/hud/ProgressBarDrawer.h"

namespace {

using game::ProgressBarView;

// A progress bar on a screen entity and the drawer over a tiny world; frames of 1/8 s.
class ProgressWorld : public ::testing::Test {
 protected:
  ProgressWorld() {
    engine::Object* root = engine::Object::Create("ProgressBar");
    fill = &Child(root, "Fill").AddComponent<engine::Image>();
    fill->Type = engine::ImageType::Filled;
    current = &Child(root, "Current").AddComponent<engine::Text>();
    next = &Child(root, "Next").AddComponent<engine::Text>();
    bar = &root->AddComponent<gameui::ProgressBar>();
    bar->Fill = fill;
    bar->CurrentLevel = current;
    bar->NextLevel = next;
    screen = world.NewEntity();
    // The image and texts are assigned before this, and the view must be on the screen entity
    // before the drawer runs.
    bar->Init(world, screen);
    // The drawer sees later changes to this member: tests set CurrentLevel after Init and expect
    // the new numbers.
    systems.Add<gameui::ProgressBarDrawer>().Inject(progression);
    systems.Init();
  }
  // The systems are shut down here, while the world they refer to still exists.
  ~ProgressWorld() override { systems.Destroy(); }

  static engine::Object& Child(engine::Object* parent, const char* name) {
    engine::Object* child = engine::Object::Create(name);
    child->SetParent(parent);
    return *child;
  }
  // One run of the drawer with this frame's one-frame components, then time for the fill's
  // tween to finish.
  void Frame(bool tick = false) {
    if (tick) world.Add<game::FixedTrack>(world.NewEntity());
    systems.Run();
    // Removed after the run so that the drawer sees each signal once; a spawn signal left in place
    // would empty the bar again on the next run.
    world.DelAll<game::LevelSpawnedSignal>();
    world.DelAll<game::FixedTrack>();
    for (int i = 0; i < 3; ++i) runtime.Frame(0.125f);
  }
  void SpawnLevel(int dummies) {
    // The dummies are added before the signal's run, which takes the total from the targets then
    // in the world. The list keeps growing over several spawns, so its indexes follow the order of
    // creation.
    for (int i = 0; i < dummies; ++i) targets.push_back(NewWith<game::TargetDummy>());
    NewWith<game::LevelSpawnedSignal>();
    Frame();
  }
  template <class T>
  ecs::Entity NewWith() {
    ecs::Entity e = world.NewEntity();
    world.Add<T>(e);
    return e;
  }
  // Only marks the dummy as dying; its entity stays until a test deletes it.
  void Kill(ecs::Entity target) { world.Add<bridge::DestroyTag>(target).DestroyTime = 3; }
  ProgressBarView& View() { return world.Get<ProgressBarView>(screen); }

  testsupport::GameRuntime runtime;
  ecs::World world;
  ecs::Systems systems{world};
  game::LevelProgressionInfo progression;
  gameui::ProgressBar* bar = nullptr;
  engine::Image* fill = nullptr;
  engine::Text* current = nullptr;
  engine::Text* next = nullptr;
  ecs::Entity screen;
  std::vector<ecs::Entity> targets;
};

TEST_F(ProgressWorld, InitPutsTheBarsViewOnItsScreen) {
  EXPECT_EQ(View().View.Get(), bar);
  EXPECT_EQ(View().TotalDummies, 0);
}

TEST_F(ProgressWorld, ASpawnedLevelEmptiesTheBarAndNumbersItFromOne) {
  const struct {
    int Level;
    const char* Current;
    const char* Next;
  } cases[] = {{0, "1", "2"}, {9, "10", "11"}};
  for (const auto& c : cases) {
    progression.CurrentLevel = c.Level;
    // A leftover fill, so that the reset to 0 can be seen in both cases.
    fill->FillAmount = 0.7f;
    SpawnLevel(2);
    EXPECT_EQ(fill->FillAmount, 0);
    EXPECT_EQ(current->GetText(), c.Current);
    EXPECT_EQ(next->GetText(), c.Next);
  }
  EXPECT_EQ(View().TotalDummies, 4);  // Targets of both spawns are still in the world.
}

TEST_F(ProgressWorld, EachDeathMovesTheBarOnce) {
  SpawnLevel(4);
  Kill(targets[0]);
  Kill(targets[1]);
  // Both deaths fall into one run: two of four gone moves the bar straight to 0.5.
  Frame();
  EXPECT_FLOAT_EQ(fill->FillAmount, 0.5f);
  EXPECT_TRUE(world.Has<game::DeathProgressCountedTag>(targets[0]));
  EXPECT_TRUE(world.Has<game::DeathProgressCountedTag>(targets[1]));

  // Dummies under destruction are not counted again, nor when their entities go.
  fill->FillAmount = 0.2f;
  // The bar was put at 0.2, which no number of deaths out of four gives, so any redraw in these
  // two runs would show.
  Frame();
  world.DelEntity(targets[0]);
  Frame();
  EXPECT_FLOAT_EQ(fill->FillAmount, 0.2f);
  EXPECT_FALSE(View().UpdateTween.IsActive());

  Kill(targets[2]);
  Frame();
  // One dummy is left of the four counted at the spawn, giving 0.75. The target whose entity was
  // deleted still counts as gone, because the total is not taken again.
  EXPECT_FLOAT_EQ(fill->FillAmount, 1 - 1.0f / 4);
}

TEST_F(ProgressWorld, ANewDeathStopsTheRunningFill) {
  SpawnLevel(4);
  Kill(targets[0]);
  // Run by hand because Frame would let the tween finish; one step of 1/8 s leaves it active.
  systems.Run();
  runtime.Frame(0.125f);
  engine::Tween first = View().UpdateTween;
  ASSERT_TRUE(first.IsActive());
  Kill(targets[1]);
  Frame();
  EXPECT_FALSE(first.IsActive());
  EXPECT_FLOAT_EQ(fill->FillAmount, 0.5f);
}

TEST_F(ProgressWorld, BonusLevelsFillByBlocksGoneOnTrackingTicks) {
  std::vector<ecs::Entity> blocks;
  blocks.reserve(10);
  for (int i = 0; i < 10; ++i) blocks.push_back(NewWith<game::Block>());
  world.Add<game::BonusLevelTag>(world.NewEntity()).TotalBlocks = 10;
  SpawnLevel(0);
  const struct {
    int Left;
    float Fill;
  } cases[] = {{10, 0}, {5, 0.555f}, {1, 0.999f}, {0, 1}};
  // Blocks are only ever removed here, so the cases must go from many left to few. The fills match
  // 0.111 for each block gone: 5 give 0.555, 9 give 0.999, and 10 would give 1.11 but stop at 1.
  for (const auto& c : cases) {
    while (static_cast<int>(blocks.size()) > c.Left) {
      world.DelEntity(blocks.back());
      blocks.pop_back();
    }
    Frame(true);
    EXPECT_NEAR(fill->FillAmount, c.Fill, 1e-5f) << c.Left << " blocks left";
  }
  // Without a tick the bar stands.
  fill->FillAmount = 0.3f;
  Frame(false);
  EXPECT_FLOAT_EQ(fill->FillAmount, 0.3f);
}

}  // namespace
