#include <gtest/gtest.h>

#include "LevelsFixture.h"
#include "bridge/viewhub/EntityRef.h"
#include "bridge/viewhub/UView.h"
#include "bridge/viewhub/ViewElement.h"
#include "core/container/SceneContainer.h"
#include "engine/assets/Prefab.h"
#include "game/world/LevelObjectComponents.h"

namespace levelstest {
namespace {

using bridge::UView;
using engine::AssetDatabase;
using engine::AssetLoader;
using game::AssetSpawnedTag;
using game::CleanEntityTag;
using game::LevelEntityTag;

engine::Object* FindIn(engine::Object& root, const std::string& name) {
  if (root.Name() == name) return &root;
  for (const auto& child : root.Children())
    if (engine::Object* found = FindIn(*child, name)) return found;
  return nullptr;
}

// The object the level root entity shows, or null.
engine::Object* LevelRoot(ecs::World& world, ecs::Filter<ecs::Inc<LevelEntityTag>>& entities) {
  for (ecs::Entity e : entities)
    if (!world.Get<UView>(e).Deactivate) return world.Get<UView>(e).SceneObject.Get();
  return nullptr;
}

TEST_F(LevelsWorld, AnAlreadyLoadedLevelSpawnsNoSoonerThanTheFloorAfterItsRequest) {
  auto keep = AssetDatabase::Load<engine::Prefab>("level_a.json");
  ASSERT_TRUE(keep);
  Build("config.json", {.FunnelId = 0, .Balls = 9});
  Frame();
  Request();
  Frame();   // The request starts the load; loads are first polled next frame.
  Frame(5);  // 0.3125 s after the request: done loading, but under the floor.
  EXPECT_EQ(assets.Count(), 1);
  EXPECT_TRUE(levelEntities.IsEmpty());
  EXPECT_FALSE(log.Contains("New level ready. Time is "));

  Frame();  // 0.375 s.
  ecs::Filter<ecs::Inc<game::AsyncLevelAsset, AssetSpawnedTag>> spawned{world};
  EXPECT_EQ(spawned.Count(), 1);
  EXPECT_EQ(spawnedSignal.Count(), 1);
  EXPECT_EQ(session->RemainingBullets, 9);
  EXPECT_EQ(log.Count("New level ready. Time is 0.5"), 1);
  EXPECT_EQ(progression->LastSpawnedLevel, "[level_a.json]");

  Frame();  // The signal lasts one pass of the world.
  EXPECT_TRUE(spawnedSignal.IsEmpty());
  EXPECT_EQ(spawned.Count(), 1);
}

TEST_F(LevelsWorld, EveryActiveElementBecomesAHiddenOnDeathEntityAfterTheRoot) {
  Build("config.json");
  SpawnNext();
  // The root and the two elements on active objects; the inactive one has no entity.
  ASSERT_EQ(levelEntities.Count(), 3);
  engine::Object* root = LevelRoot(world, levelEntities);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->Name(), "LevelA");
  EXPECT_EQ(root->GetComponent<bridge::EntityRef>(), nullptr);
  EXPECT_EQ(FindIn(*root, "Hidden")->GetComponent<bridge::EntityRef>(), nullptr);

  // Depth first, the root first: Block1, then Block2 below Group.
  std::vector<std::string> names;
  for (ecs::Entity e : levelEntities) {
    const UView& view = world.Get<UView>(e);
    ASSERT_NE(view.SceneObject.Get(), nullptr);
    if (view.SceneObject.Get() == root) continue;
    EXPECT_TRUE(view.Deactivate);
    EXPECT_EQ(bridge::ResolveEntity(view.SceneObject.Get()), e);
    names.push_back(view.SceneObject->Name());
  }
  EXPECT_EQ(names, (std::vector<std::string>{"Block1", "Block2"}));

  // Frame end carries out the elements' self-removal.
  Frame();
  EXPECT_EQ(FindIn(*root, "Block1")->GetComponent<bridge::ViewElement>(), nullptr);
  EXPECT_NE(FindIn(*root, "Hidden")->GetComponent<bridge::ViewElement>(), nullptr);
}

TEST_F(LevelsWorld, ThePreviousLevelAndItsAssetGoOnlyOnceTheNextIsReady) {
  Build("config.json");
  SpawnNext();
  engine::Ref<engine::Object> oldRoot = LevelRoot(world, levelEntities);
  engine::Ref<engine::Object> oldBlock = FindIn(*oldRoot, "Block1");
  // A ball of the old round, added by its own spawner.
  engine::Ref<engine::Object> ball = engine::Object::Create("Ball");
  ecs::Entity ballEntity = world.NewEntity();
  world.Add<UView>(ballEntity).SceneObject = ball.Get();
  world.Add<LevelEntityTag>(ballEntity);

  progression->CurrentLevel = 1;
  Request();
  Frame();
  AssetLoader::WaitForParsing();
  EXPECT_EQ(progression->LastSpawnedLevel, "[level_b.json]");
  for (int i = 0; i < 5; ++i) {
    Frame();
    ASSERT_TRUE(spawnedSignal.IsEmpty());
    EXPECT_TRUE(oldRoot && ball && oldBlock);
    EXPECT_EQ(AssetLoader::RefCount("level_a.json"), 1);
    EXPECT_TRUE(AssetDatabase::IsLoaded("level_a.json"));
    ecs::Filter<ecs::Inc<LevelEntityTag, CleanEntityTag>> marked{world};
    EXPECT_EQ(marked.Count(), 4);
  }

  Frame();
  ASSERT_EQ(spawnedSignal.Count(), 1);
  EXPECT_FALSE(world.IsAlive(ballEntity));
  EXPECT_EQ(AssetLoader::RefCount("level_a.json"), 0);
  EXPECT_FALSE(AssetDatabase::IsLoaded("level_a.json"));
  EXPECT_EQ(assets.Count(), 1);
  // Only the new level is left: its root and its one element, none marked.
  EXPECT_EQ(levelEntities.Count(), 2);
  EXPECT_EQ(LevelRoot(world, levelEntities)->Name(), "LevelB");
  ecs::Filter<ecs::Inc<CleanEntityTag>> marked{world};
  EXPECT_TRUE(marked.IsEmpty());
  // The old root goes with its elements, and the ball, at the end of the frame.
  EXPECT_FALSE(oldRoot);
  EXPECT_FALSE(oldBlock);
  EXPECT_FALSE(ball);
}

// The broken funnel: level_a, a missing file, then a file that is no prefab.
TEST_F(LevelsWorld, ALevelThatDoesNotLoadIsSkippedAndTheStoredCounterMovesPastIt) {
  Build("config.json", {.FunnelId = 3});
  SpawnNext();
  engine::Ref<engine::Object> oldRoot = LevelRoot(world, levelEntities);
  log.Clear();

  progression->CurrentLevel = 1;
  SpawnNext();
  EXPECT_EQ(log.Count("Asset load failed: missing.json"), 1);
  for (const char* key : {"missing.json", "funnels/main.json"}) {
    EXPECT_EQ(log.Count(std::string("AsyncLevelSpawner: level '") + key +
                        "' did not load as a prefab; going on to the next level"),
              1)
        << key;
    EXPECT_EQ(AssetLoader::RefCount(key), 0);
  }
  EXPECT_EQ(log.Count("New level ready"), 1);
  EXPECT_EQ(progression->CurrentLevel, 3);
  EXPECT_EQ(engine::Prefs::GetInt(game::LevelProgressionInfo::CurrentLevelKey), 3);
  EXPECT_EQ(progression->LastSpawnedLevel, "[level_a.json]");
  Frame();
  EXPECT_FALSE(oldRoot);
  EXPECT_EQ(levelEntities.Count(), 3);
  EXPECT_EQ(assets.Count(), 1);
}

TEST_F(LevelsWorld, AFunnelWithNoLevelThatLoadsKeepsThePreviousLevelAndStops) {
  FixedFunnel debug;
  debug.Id = 0;
  engine::Object::Create("Scene")->AddComponent<core::SceneContainer>().Bind<game::IFunnelOverride>(
      &debug);
  Build("config.json");
  SpawnNext();
  engine::Ref<engine::Object> oldRoot = LevelRoot(world, levelEntities);
  log.Clear();

  debug.Id = 4;
  progression->CurrentLevel = 0;
  Request();
  Frame();
  for (int i = 0; i < 20; ++i) {
    AssetLoader::WaitForParsing();
    Frame();
  }
  EXPECT_EQ(log.Count("AsyncLevelSpawner: level 'missing.json' did not load as a prefab; going "
                      "on to the next level"),
            1);
  EXPECT_EQ(log.Count("AsyncLevelSpawner: level 'funnels/main.json' did not load as a prefab, "
                      "nor did any other level of the funnel; the previous level stays"),
            1);
  EXPECT_FALSE(log.Contains("New level ready"));
  EXPECT_TRUE(oldRoot);
  EXPECT_EQ(assets.Count(), 1);  // The old level's; nothing is loading any more.
  EXPECT_EQ(progression->CurrentLevel, 1);

  // A later request plays on from there.
  debug.Id = 0;
  SpawnNext();
  Frame();
  EXPECT_FALSE(oldRoot);
  EXPECT_EQ(LevelRoot(world, levelEntities)->Name(), "LevelB");
}

TEST_F(LevelsWorld, ABonusTemplateMakesTheRoundABonusRoundAndBindsNoObject) {
  Build("config_test.json");
  SpawnNext();
  ecs::Filter<ecs::Inc<game::BonusLevelTag>> bonus{world};
  ASSERT_EQ(bonus.Count(), 1);
  ecs::Entity e = bonus.First();
  EXPECT_TRUE(world.Has<LevelEntityTag>(e));
  EXPECT_EQ(world.Get<UView>(e).SceneObject.Get(), nullptr);
  EXPECT_TRUE(world.Get<UView>(e).Deactivate);
  engine::Object* root = LevelRoot(world, levelEntities);
  EXPECT_EQ(FindIn(*root, "BonusMarker")->GetComponent<bridge::EntityRef>(), nullptr);
  EXPECT_NE(FindIn(*root, "Block")->GetComponent<bridge::EntityRef>(), nullptr);
}

TEST_F(LevelsWorld, AnOrdinaryLevelHasNoBonusTag) {
  Build("config.json");
  SpawnNext();
  ecs::Filter<ecs::Inc<game::BonusLevelTag>> bonus{world};
  EXPECT_TRUE(bonus.IsEmpty());
}

}  // namespace
}  // namespace levelstest
