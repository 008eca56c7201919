/*
 * Checks when blocks and dummies are given a DestroyTag and with what countdown: for falling below
 * a border, for being knocked too far, or for a ray hit on a dummy. Tests move objects by hand,
 * and physics is not stepped in this fixture, so positions stay exactly as set. The three
 * destructors run together, so each scenario keeps its distances and heights clear of the rules it
 * is not about. Frame counts matter, because the fall-off check runs only every half second.
 */
#include <gtest/gtest.h>

#include "HitWorld.h"
#include "game/interactions/DisplacementDestructor.h"
#include "game/interactions/DummyHItDestructor.h"
#include "game/interactions/FallOffDestructor.h"
#include "game/interactions/LevelObjectTemplate.h"
#include "game/world/GameStateComponents.h"
#include "game/world/HitComponents.h"
#include "game/world/LevelObjectComponents.h"

namespace hitstest {
namespace {

using engine::Vec3;

constexpr float kYBorder = -5;
constexpr float kMinKill = 1;
constexpr float kLifeTime = 2.5f;
constexpr int kFramesPerCheck = 8;  // Half a second of 1/16 s frames.

// The three destructors over shipped blocks and dummies, with play on unless a test ends it.
class DestructorsTest : public HitWorld {
 protected:
  // The limits have to be in `parts` before Begin builds the destructors from them. The play state
  // is an ordinary component on its own entity, so a test ends play by deleting it.
  DestructorsTest() {
    parts.Physics = std::make_shared<game::PhysicsConfig>();
    parts.Physics->MinKillDisplacement = kMinKill;
    parts.Physics->YBorder = kYBorder;
    parts.Physics->DestructedItemLifeTime = kLifeTime;
    Begin(game::RoundAssembly::Only<game::FallOffDestructor, game::DisplacementDestructor,
                                    game::DummyHItDestructor>());
    gameplay = world.NewEntity();
    world.Add<game::GamePlayState>(gameplay);
  }
  ecs::Entity Block(Vec3 at = {0, 0, 0}) { return SpawnAt("prefabs/blocks/wood.json", at); }
  void Move(ecs::Entity e, Vec3 to) { TransformOf(e).SetPosition(to); }

  ecs::Entity gameplay{};
};

TEST_F(DestructorsTest, BlockTemplateTracksWhereItStoodUnlessTold) {
  for (bool dontTrack : {false, true}) {
    engine::Object* object = Place("prefabs/blocks/wood.json", {1, 2, 3});
    // Scale and the tracking flag are set before Spawn, because spawning is what records the
    // initial point; later changes to the object would not be in it.
    object->GetTransform().SetLocalScale({2, 1, 0.5f});
    object->GetComponent<game::LevelObjectTemplate>()->dontTrackPosition = dontTrack;
    ecs::Entity e = Spawn(*object);
    EXPECT_EQ(world.Get<game::Block>(e).MeshRenderer.Get(),
              object->GetComponent<engine::MeshRenderer>());
    EXPECT_TRUE(world.Has<game::TrackFallOff>(e));
    ASSERT_EQ(world.Has<game::InitialPoint>(e), !dontTrack);
    if (!dontTrack) {
      EXPECT_EQ(world.Get<game::InitialPoint>(e).Point, Vec3(1, 2, 3));
      EXPECT_EQ(world.Get<game::InitialPoint>(e).Scale, Vec3(2, 1, 0.5f));
    }
  }
}

TEST_F(DestructorsTest, FallingBelowTheBorderRemovesAtTheNextHalfSecondCheck) {
  // Standing exactly at -5 must survive: only a height strictly below the border counts as fallen.
  ecs::Entity onBorder = Block({10, kYBorder, 0});
  ecs::Entity below = Block();
  ecs::Entity dying = SpawnAt("prefabs/dummy/dummy.json", {5, 0, 0});
  // Already scheduled with 1.5 s left. Falling still wins and cuts the countdown to 0, unlike a
  // ray hit, which leaves an existing countdown alone.
  world.Add<bridge::DestroyTag>(dying).DestroyTime = 1.5f;
  Frame();  // The first frame checks; nothing is below yet.
  EXPECT_FALSE(Dying(below));
  Move(below, {0, kYBorder - 0.01f, 0});
  Move(dying, {5, kYBorder - 3, 0});
  // The first frame used up a check, so the next is due 8 frames later. After 7 of them the fallen
  // block must be untouched, and the eighth removes it.
  Frame(kFramesPerCheck - 1);
  EXPECT_FALSE(Dying(below));
  Frame();
  EXPECT_FLOAT_EQ(Countdown(below), 0);
  EXPECT_FLOAT_EQ(Countdown(dying), 0);
  EXPECT_FALSE(Dying(onBorder));
}

TEST_F(DestructorsTest, KnockedFurtherThanTheLimitIsScheduledOnlyDuringPlay) {
  ecs::Entity exactly = Block({0, 0, 0});
  ecs::Entity further = Block({0, 0, 10});
  ecs::Entity dummy = SpawnAt("prefabs/dummy/dummy.json", {0, 0, 20});
  Frame();
  // A displacement of exactly 1 is still allowed, while 1.01 is too far. The dummy goes straight
  // up by 3, so height counts as displacement too.
  Move(exactly, {kMinKill, 0, 0});
  Move(further, {0, 0, 10 + kMinKill + 0.01f});
  Move(dummy, {0, 3, 20});
  world.Del<game::GamePlayState>(gameplay);  // The round-completed screen shows.
  // Long enough for three half-second checks, so the missing play state, not the timing, is what
  // holds the destructor back.
  Frame(3 * kFramesPerCheck);
  EXPECT_FALSE(Dying(further));
  // The state need not return on the same entity; its presence in the world is enough, and the
  // next frame must already schedule what was moved meanwhile.
  world.Add<game::GamePlayState>(world.NewEntity());
  Frame();
  EXPECT_FALSE(Dying(exactly));
  EXPECT_FLOAT_EQ(Countdown(further), kLifeTime);
  EXPECT_FLOAT_EQ(Countdown(dummy), kLifeTime);
  EXPECT_EQ(wallets->RoundReward().Amount(), 0);  // Not a bonus level.
}

TEST_F(DestructorsTest, BonusLevelPaysOneCoinPerBlockKnockedAwayOnce) {
  world.Add<game::BonusLevelTag>(world.NewEntity()).TotalBlocks = 10;
  std::vector<ecs::Entity> blocks;
  blocks.reserve(10);
  for (int i = 0; i < 10; ++i) blocks.push_back(Block({i * 2.0f, 0, 0}));
  ecs::Entity dummy = SpawnAt("prefabs/dummy/dummy.json", {0, 0, 20});
  Frame();
  // Each block moves by (0, -2, 3), about 3.6 units and well over the limit of 1, yet stays above
  // the border at -5. The dummy moves just as far, so a total of 10 rather than 11 shows that it
  // pays nothing.
  for (int i = 0; i < 10; ++i) Move(blocks[i], {i * 2.0f, -2, 3});
  Move(dummy, {0, -2, 23});
  Frame(kFramesPerCheck);
  EXPECT_EQ(wallets->RoundReward().Amount(), 10);
  // Further away again but still above the border: a block already paid for must not pay twice,
  // however many checks follow.
  for (int i = 0; i < 10; ++i) Move(blocks[i], {i * 2.0f, -4, 6});  // Still on the move.
  Frame(2 * kFramesPerCheck);
  EXPECT_EQ(wallets->RoundReward().Amount(), 10);
}

TEST_F(DestructorsTest, RayHitSchedulesADummyOnceAndLeavesBlocksAlone) {
  ecs::Entity hit = SpawnAt("prefabs/dummy/dummy.json", {0, 0, 0});
  ecs::Entity dying = SpawnAt("prefabs/dummy/dummy.json", {3, 0, 0});
  ecs::Entity block = Block({6, 0, 0});
  // A countdown of 0.4 s differs from the configured 2.5 s, so a second scheduling would show.
  world.Add<bridge::DestroyTag>(dying).DestroyTime = 0.4f;
  for (ecs::Entity e : {hit, dying, block}) world.Add<game::BulletHit>(e);
  Frame();
  EXPECT_FLOAT_EQ(Countdown(hit), kLifeTime);
  EXPECT_FLOAT_EQ(Countdown(dying), 0.4f);
  EXPECT_FALSE(Dying(block));
}

}  // namespace
}  // namespace hitstest
