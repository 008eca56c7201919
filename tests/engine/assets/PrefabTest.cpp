/*
 * Loads prefabs and a scene from the fixture folder and checks the object trees made from them.
 * Prefab tests go through AssetDatabase::Load and Instantiate, then compare references, values and
 * transforms on the copy; the scene test goes through the project settings and the build list
 * instead. References must resolve inside each copy, and overrides on a nested instance must leave
 * the shared template as it was.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "AssetsFixture.h"
#include "engine/assets/Inspect.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/ProjectSettings.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace assettest {
namespace {

using engine::AssetDatabase;
using engine::Object;
using engine::Prefab;

// Compares each reference with the object or component found in the same tree, so one that still
// points at the template or at another copy fails. A failed ASSERT returns from this helper only;
// the calling test carries on.
void ExpectTowerWiredInside(Object& root) {
  Object* block = root.FindChild("Block");
  ASSERT_NE(block, nullptr);
  auto* holder = root.GetComponent<Holder>();
  auto* mover = block->GetComponent<Mover>();
  ASSERT_NE(holder, nullptr);
  ASSERT_NE(mover, nullptr);
  EXPECT_EQ(holder->Target.Get(), block);
  EXPECT_EQ(holder->MoverRef.Get(), mover);
  EXPECT_EQ(holder->Self.Get(), holder);
  ASSERT_EQ(holder->Targets.size(), 3u);
  EXPECT_EQ(holder->Targets[0].Get(), block);
  EXPECT_EQ(holder->Targets[1].Get(), &root);
  // An empty entry stays in the list as null and is not dropped, which keeps the positions of the
  // others.
  EXPECT_EQ(holder->Targets[2].Get(), nullptr);
  EXPECT_EQ(holder->Nest.Target.Get(), block);
  EXPECT_TRUE(holder->WiredAtAwake);
}

TEST_F(AssetsTest, PrefabCopiesKeepTheirReferencesInsideEachCopy) {
  auto tower = AssetDatabase::Load<Prefab>("prefabs/tower.json");
  ASSERT_NE(tower, nullptr);
  Object* a = engine::Instantiate(*tower);
  Object* b = engine::Instantiate(*tower);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  ExpectTowerWiredInside(*a);
  ExpectTowerWiredInside(*b);
  EXPECT_NE(a->GetComponent<Holder>()->Target.Get(), b->GetComponent<Holder>()->Target.Get());

  // The asset reference is shared, loaded once, and ready before anyone reads it.
  auto config = AssetDatabase::Load<TestConfig>("configs/base.json");
  auto* holder = a->GetComponent<Holder>();
  EXPECT_EQ(holder->Config, config);
  EXPECT_EQ(config->Value, 7);
  EXPECT_TRUE(config->Loaded);
  EXPECT_EQ(holder->Count, 2);
  EXPECT_EQ(holder->Nest.Label, "inner");
  // The expected alpha is 128 / 255, about 0.502: a byte scaled so that 255 becomes 1.
  EXPECT_EQ(holder->Tint, (engine::Color{1, 0, 0, 128 / 255.0f}));

  EXPECT_EQ(a->GetScene(), _runtime.Scenes().ActiveScene());
  EXPECT_EQ(a->Layer(), 3);
  EXPECT_EQ(a->Tag(), "Level");
  EXPECT_NEAR(a->GetTransform().LocalEulerAngles().y, 90, 1e-3);
  EXPECT_EQ(a->GetTransform().LocalScale(), engine::Vec3(2, 2, 2));
  Object* block = a->FindChild("Block");
  // Block is inactive and its Mover disabled, yet FindChild, GetComponent and the references
  // checked above still reach them.
  EXPECT_FALSE(block->ActiveSelf());
  EXPECT_EQ(block->GetTransform().LocalPosition(), engine::Vec3(1, 2, 3));
  EXPECT_FALSE(block->GetComponent<Mover>()->Enabled());
  EXPECT_FLOAT_EQ(block->GetComponent<Mover>()->Speed, 1.5f);

  // The inspector names assets by key and references by object and type.
  nlohmann::json view = engine::Inspect(*holder);
  EXPECT_EQ(view["type"], "Holder");
  EXPECT_EQ(view["config"], "configs/base.json");
  EXPECT_EQ(view["mover"], "@Block/Mover");
  // An object is written as @ and its name, a component adds a slash and its type, and an empty
  // reference becomes a JSON null.
  EXPECT_EQ(view["targets"], nlohmann::json({"@Block", "@Tower", nullptr}));

  // The template itself never wakes.
  EXPECT_FALSE(tower->Root()->GetComponent<Holder>()->IsAwake());
}

TEST_F(AssetsTest, NestedPrefabsTakeOverridesAndOuterReferences) {
  auto level = AssetDatabase::Load<Prefab>("prefabs/level.json");
  ASSERT_NE(level, nullptr);
  Object* root = engine::Instantiate(*level);
  ASSERT_EQ(root->Children().size(), 2u);
  // The children are taken by position, so this test depends on the runner coming before the tower
  // in the level.
  Object* runner = root->Children()[0].get();
  Object* tower = root->Children()[1].get();

  // The instance keeps what it does not override: the tower's name, the mover's scale.
  EXPECT_EQ(runner->Name(), "Runner");
  EXPECT_EQ(runner->GetTransform().LocalPosition(), engine::Vec3(5, 0, 0));
  EXPECT_EQ(runner->GetTransform().LocalScale(), engine::Vec3(3, 3, 3));
  EXPECT_FLOAT_EQ(runner->GetComponent<Mover>()->Speed, 4);
  EXPECT_EQ(tower->Name(), "Tower");

  auto* outer = root->GetComponent<Holder>();
  EXPECT_EQ(outer->Target.Get(), runner);
  EXPECT_EQ(outer->MoverRef.Get(), runner->GetComponent<Mover>());

  auto* towerHolder = tower->GetComponent<Holder>();
  Object* block = tower->FindChild("Block");
  EXPECT_EQ(towerHolder->Count, 9);
  EXPECT_EQ(towerHolder->Target.Get(), runner);  // Overridden with a reference of the outer file.
  // Target was overridden but MoverRef was not, so it still points at the Mover of this tower's
  // own Block.
  EXPECT_EQ(towerHolder->MoverRef.Get(), block->GetComponent<Mover>());
  EXPECT_NE(towerHolder->Config, nullptr);
  EXPECT_FLOAT_EQ(block->GetComponent<Mover>()->Speed, 6);
  // A plain tower copy has this Mover disabled, so the enabled flag can be overridden as well as
  // the fields.
  EXPECT_TRUE(block->GetComponent<Mover>()->Enabled());

  // Overrides change the instance only, never the nested prefab.
  auto mover = AssetDatabase::Load<Prefab>("prefabs/mover.json");
  // The runner above has speed 4 while the template keeps 1; likewise the tower's Count is 9 on
  // the instance and 2 in its template.
  EXPECT_FLOAT_EQ(mover->Root()->GetComponent<Mover>()->Speed, 1);
  auto towerPrefab = AssetDatabase::Load<Prefab>("prefabs/tower.json");
  EXPECT_EQ(towerPrefab->Root()->GetComponent<Holder>()->Count, 2);
}

// A nested copy's reference to a template another prefab names (a spawner's particle
// template, say) stays valid when only the outer prefab is held.
TEST_F(AssetsTest, ANestedPrefabsTemplatesStayLoadedWithTheOuterPrefab) {
  auto stand = AssetDatabase::Load<Prefab>("prefabs/spawner_stand.json");
  ASSERT_NE(stand, nullptr);
  // The test holds only stand, so mover.json can stay loaded only through what the outer prefab
  // keeps alive.
  AssetDatabase::UnloadUnused();
  EXPECT_TRUE(AssetDatabase::IsLoaded("prefabs/mover.json"));
  Object* copy = engine::Instantiate(*stand);
  ASSERT_EQ(copy->Children().size(), 1u);
  auto* holder = copy->Children()[0]->GetComponent<Holder>();
  ASSERT_NE(holder, nullptr);
  ASSERT_NE(holder->Target.Get(), nullptr);
  EXPECT_EQ(holder->Target->Name(), "MoverRoot");
}

TEST_F(AssetsTest, ProjectSceneLoadsFromItsAsset) {
  // The settings come first, because they fill the build list that LoadScene(0) indexes and set
  // the fixed time step.
  engine::LoadProjectSettings(_runtime);
  EXPECT_FLOAT_EQ(engine::Time::FixedDelta(), 0.01f);
  ASSERT_EQ(_runtime.Scenes().BuildList().size(), 1u);
  EXPECT_EQ(_runtime.Scenes().BuildList()[0].Name, "one");

  _runtime.Scenes().LoadScene(0);
  // The scene is read only after a full frame, when the load and the Awake calls are done.
  _runtime.Frame();
  engine::Scene* scene = _runtime.Scenes().ActiveScene();
  ASSERT_EQ(scene->Roots().size(), 3u);
  Object* spawner = scene->Find("Spawner");
  Object* runner = scene->Find("Runner");
  ASSERT_NE(spawner, nullptr);
  ASSERT_NE(runner, nullptr);
  // References across roots land on the scene's copies, wired before Awake.
  auto* holder = spawner->GetComponent<Holder>();
  EXPECT_EQ(holder->Target.Get(), runner);
  EXPECT_TRUE(holder->WiredAtAwake);
  EXPECT_EQ(runner->GetComponent<Mover>()->Awakes, 1);
  Object* extra = scene->Find("Extra");
  ASSERT_NE(extra, nullptr);
  EXPECT_FALSE(extra->ActiveSelf());
  // An inactive object is in the scene but has not been woken, so its count is still 0 after the
  // frame.
  EXPECT_EQ(extra->GetComponent<Mover>()->Awakes, 0);
}

}  // namespace
}  // namespace assettest
