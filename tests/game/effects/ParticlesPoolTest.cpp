/*
 * Follows pooled puffs from the filling of the pool through play and expiry to their reuse, and
 * checks the two other ways effects end or begin: a dummy's puff as it dies and an effect object
 * that destroys itself after a delay. Copies return to the pool on physics ticks only, so the
 * tests choose between Tick, which issues one per frame, and plain Frame, which lets time pass
 * without any.
 */
#include <gtest/gtest.h>

#include <set>

#include "bridge/time/DestroyTag.h"
#include "engine/render/ParticleSystem.h"
#include "game/effects/DummyDestroyEffector.h"
#include "game/effects/FxDelayedDestroier.h"
#include "game/effects/ParticlePoolsRunner.h"
#include "game/effects/ParticlesCollection.h"
#include "game/interactions/HitWorld.h"
#include "game/world/GameStateComponents.h"
#include "game/world/LevelObjectComponents.h"

namespace hitstest {
namespace {

using engine::Vec3;

// The shipped poof pool, its runner and the dummy puff; a physics tick is issued only in the
// frames a test asks for, and is gone at the end of the frame.
class ParticlesPoolTest : public HitWorld {
 protected:
  ParticlesPoolTest() {
    collection = parts.Particles = Load<game::ParticlesCollection>("config/particles.json");
    collection->Init();
    // Taken after Init, which makes new pools; a pointer fetched earlier would refer to a pool no
    // longer in the collection.
    pool = collection->PoofParticle;
    pool->LifeTime = 1;
    Begin(game::RoundAssembly::Only<game::ParticlePoolsRunner, game::DummyDestroyEffector>());
  }
  void Tick(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      world.Add<game::FixedTrack>(world.NewEntity());
      Frame();
    }
  }

  std::shared_ptr<game::ParticlesCollection> collection;
  std::shared_ptr<game::ParticlesPool> pool;
};

TEST_F(ParticlesPoolTest, EachAssemblyGetsFreshPools) {
  // Holding the old pool keeps its memory in use, so the new one cannot turn up at the same
  // address and spoil the comparison.
  auto before = collection->PoofParticle;
  collection->Init();
  EXPECT_NE(collection->PoofParticle, before);
  ASSERT_EQ(collection->Pools.size(), 1u);
  EXPECT_EQ(collection->Pools[0], collection->PoofParticle);
}

// The runner fills the pool when the round starts; plays take those copies oldest first.
TEST_F(ParticlesPoolTest, PuffsExpireOldestFirstOnTicksOnlyAndAreReused) {
  constexpr int kCopies = game::ParticlePoolsRunner::kCopiesPerPool;
  EXPECT_EQ(pool->InactiveCount(), kCopies);
  Tick();
  engine::ParticleSystem* first = pool->Spawn({1, 2, 3});
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->GetObject().ActiveSelf());
  EXPECT_TRUE(first->IsPlaying());
  EXPECT_EQ(first->GetTransform().Position(), Vec3(1, 2, 3));
  Tick(8);
  engine::ParticleSystem* second = pool->Spawn({4, 5, 6});
  EXPECT_NE(second, first);
  Tick(8);  // The first is exactly one second old: not yet over.
  EXPECT_EQ(pool->ActiveCount(), 2);
  // Sixteen ticks made up the one-second LifeTime; a copy is taken back only once it is older than
  // that, on the seventeenth.
  Tick();
  EXPECT_FALSE(first->GetObject().ActiveSelf());
  EXPECT_TRUE(second->GetObject().ActiveSelf());
  EXPECT_EQ(pool->InactiveCount(), kCopies - 1);
  Frame(20);  // Long over, but no tick: nothing is taken back.
  EXPECT_TRUE(second->GetObject().ActiveSelf());
  Tick();
  EXPECT_FALSE(second->GetObject().ActiveSelf());

  std::set<engine::ParticleSystem*> copies{first, second};
  // No tick runs from here on, so nothing returns to the pool between these plays.
  for (int i = 0; i < kCopies - 2; ++i) copies.insert(pool->Spawn({0, 0, 0}));
  // Returned copies queue behind the unused ones, so they come round again in the order in which
  // they expired.
  EXPECT_EQ(pool->Spawn({0, 0, 0}), first);
  EXPECT_EQ(pool->Spawn({0, 0, 0}), second);
  EXPECT_EQ(pool->InactiveCount(), 0);
  // A set drops duplicates, so the full size shows that no copy was handed out twice.
  EXPECT_EQ(copies.size(), static_cast<size_t>(kCopies));
  EXPECT_TRUE(first->IsPlaying());
}

TEST_F(ParticlesPoolTest, DyingDummyPuffsAtItsKillPointInItsLastFrame) {
  engine::Object* point = engine::Object::Create("KillPoint");
  point->GetTransform().SetPosition({0, 1.5f, 8});
  struct Case {
    float countdown;
    int puffs;
  } cases[] = {{0.5f, 0}, {kDelta, 1}, {0, 1}};
  for (const Case& c : cases) {
    ecs::Entity dummy = world.NewEntity();
    world.Add<game::TargetDummy>(dummy).KillFXPoint = point->GetTransform();
    world.Add<bridge::DestroyTag>(dummy).DestroyTime = c.countdown;
    // Puffs of earlier cases stay active because no tick takes them back, so only the difference
    // counts.
    const int before = pool->ActiveCount();
    Frame();
    EXPECT_EQ(pool->ActiveCount() - before, c.puffs) << c.countdown;
    world.DelEntity(dummy);
  }
}

TEST_F(ParticlesPoolTest, DelayedDestroyWaitsForTheEffectsDuration) {
  struct Case {
    float duration;
    int framesAlive;
  } cases[] = {{0, 0}, {4 * kDelta, 4}};
  for (const Case& c : cases) {
    engine::Object* fx = engine::Object::Create("AreaFx");
    auto& destroier = fx->AddComponent<game::FxDelayedDestroier>();
    destroier.particles = &fx->AddComponent<engine::ParticleSystem>();
    destroier.particles->Duration = c.duration;
    // Reads as false once the object is destroyed, which the raw pointer could not show.
    engine::Ref<engine::Object> alive(fx);
    Frame();
    destroier.DelayedDestroy();
    Frame(c.framesAlive);
    EXPECT_TRUE(alive) << c.duration;
    Frame();
    EXPECT_FALSE(alive) << c.duration;
  }
}

}  // namespace
}  // namespace hitstest
