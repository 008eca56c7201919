#include <gtest/gtest.h>

#include "LevelsFixture.h"
#include "bridge/viewhub/EntityRef.h"
#include "bridge/viewhub/UView.h"
#include "bridge/viewhub/ViewElement.h"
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

TEST_F(LevelsWorld, ALevelThatDoesNotLoadLeavesThePreviousOneInPlace) {
  Build("config.json", {.FunnelId = 3});
  SpawnNext();
  engine::Ref<engine::Object> oldRoot = LevelRoot(world, levelEntities);

  struct Case {
    int Level;
    const char* Key;
    const char* LoaderLine;
  } cases[] = {{1, "missing.json", "Asset load failed: missing.json"},
               {2, "funnels/main.json", nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Key);
    log.Clear();
    progression->CurrentLevel = c.Level;
    Request();
    Frame();
    AssetLoader::WaitForParsing();
    Frame(8);
    if (c.LoaderLine) {
      EXPECT_EQ(log.Count(c.LoaderLine), 1);
    }
    EXPECT_EQ(log.Count(std::string("AsyncLevelSpawner: level '") + c.Key +
                        "' did not load as a prefab; the previous level stays"),
              1);
    EXPECT_FALSE(log.Contains("New level ready"));
    EXPECT_TRUE(oldRoot);
    EXPECT_EQ(levelEntities.Count(), 3);
    EXPECT_EQ(assets.Count(), 1);  // The old level's; the failed load is dropped.
    EXPECT_EQ(AssetLoader::RefCount(c.Key), 0);
  }

  // The next request plays on from there.
  progression->CurrentLevel = 0;
  SpawnNext();
  Frame();
  EXPECT_FALSE(oldRoot);
  EXPECT_EQ(levelEntities.Count(), 3);
  EXPECT_EQ(assets.Count(), 1);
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
