/*
 * Replays one crate-drop scene twice and demands identical results down to the last bit.
 * RunCrateDrop builds a runtime of its own, steps the scene by hand and folds each body's position
 * and rotation through Mix into one hash, which the test compares between runs. No tolerance is
 * allowed.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "PhysicsFixture.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Prefab.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "support/TestSupport.h"

namespace {

using engine::Object;

void Mix(std::uint64_t& hash, float value) {
  std::uint32_t bits;
  // Hashing raw bits makes even a last-digit difference count.
  std::memcpy(&bits, &value, sizeof bits);
  hash = (hash ^ bits) * 1099511628211ull;
}

// The benchmark's crate drop (150 crates and 50 balls dropped on a floor), stepped `steps`
// times in a fresh runtime; the hash covers every body's pose.
std::uint64_t RunCrateDrop(int steps, int* fallen) {
  physicstest::PhysicsRuntime runtime{{.Assets = testsupport::SourceDir() / "bench/physics"}};
  engine::Physics::SetAutoSimulation(false);
  auto scene = engine::AssetDatabase::Load<engine::SceneAsset>("scenes/crate_drop.json");
  EXPECT_TRUE(scene);
  // This exit leaves *fallen unwritten, so callers must start their counters at zero.
  if (!scene) return 0;
  std::vector<Object*> roots = scene->InstantiateInto(runtime.Scenes().PersistentScene());
  for (int i = 0; i < steps; ++i) engine::Physics::Simulate(0.02f);
  std::uint64_t hash = 14695981039346656037ull;
  *fallen = 0;
  for (Object* o : roots) {
    if (!o->GetComponent<engine::Rigidbody>()) continue;
    const engine::Vec3 p = o->GetTransform().Position();
    const engine::Quat q = o->GetTransform().Rotation();
    for (float v : {p.x, p.y, p.z, q.w, q.x, q.y, q.z}) Mix(hash, v);
    if (p.y < 3.0f) ++*fallen;
  }
  return hash;
}

TEST(PhysicsDeterminismTest, SameSceneSameStepsSameState) {
  int fallenFirst = 0, fallenSecond = 0;
  const std::uint64_t first = RunCrateDrop(200, &fallenFirst);
  const std::uint64_t second = RunCrateDrop(200, &fallenSecond);

  EXPECT_EQ(first, second);
  EXPECT_EQ(fallenFirst, fallenSecond);
  // Two runs in which nothing moved would also agree, so over 150 of the 200 bodies must end below
  // y 3.
  EXPECT_GT(fallenFirst, 150);  // The towers really came down.
}

}  // namespace
