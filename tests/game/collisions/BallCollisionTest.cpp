/*
 * Shoots balls through a whole round and checks the marks they leave on what they meet: direct
 * hits with their elements, area hits, hit zones, and a listener that works by trigger contact. A
 * test sets up `ballView` and the physics masks before BeginPlay, places its boxes, assigns
 * `look`, then drags, releases and runs frames. Marks are read inside `look` and not after a Frame
 * call, so one that lasts a single frame is still counted.
 */
#include <gtest/gtest.h>

#include <vector>

#include "bridge/time/DestroyTag.h"
#include "game/collisions/BallHitListener.h"
#include "game/effects/FxDelayedDestroier.h"
#include "game/shooting/RoundWorld.h"

namespace roundtest {
namespace {

using game::AreaOfEffect;
using game::BulletHit;

struct Marks {
  bool bullet = false, fire = false, ice = false, electro = false;
  // Compares all four flags at once, so an extra element fails a test just as a missing one does.
  bool operator==(const Marks&) const = default;
};

// Balls shot straight ahead from 1.6 m up at targets ahead of the slingshot; `look` collects
// what each frame marked.
class BallCollisionTest : public RoundWorld {
 protected:
  Marks MarksOn(ecs::Entity e) {
    // The values fill Marks by position, so their order has to follow the declaration: bullet,
    // fire, ice, electro.
    return {world.Has<BulletHit>(e), world.Has<game::FireHit>(e), world.Has<game::IceHit>(e),
            world.Has<game::ElectroHit>(e)};
  }
  // Frames in which `e` carried BulletHit.
  int hitFrames = 0;
  // Takes over `look`, so a test has either this counter or a callback of its own. The count runs
  // on over several Frame calls and is not reset between them.
  void CountHitsOn(ecs::Entity e) {
    look = [this, e] { hitFrames += world.Has<BulletHit>(e) ? 1 : 0; };
  }
  // The given frames are run after the release. Tests that need the loaded ball itself call
  // PressAndDrag and Release separately and reach for it in between.
  void Shoot(int frames) {
    PressAndDrag();
    Release();
    Frame(frames);
  }
  // A wall ahead whose face is 7.5 m from the slingshot.
  ecs::Entity Target(int layer = game::kLevelObjectLayer) {
    // The box is centred at z = 8 and 1 m deep, which puts its near face at 8 - 0.5 = 7.5.
    return Box({0, kSpawnHeight, 8}, {6, 6, 1}, layer);
  }
};

struct Elements {
  bool fire, ice, electro;
};

class BallElementsTest : public BallCollisionTest,
                         public ::testing::WithParamInterface<Elements> {};

TEST_P(BallElementsTest, TheLookAheadMarksTheTargetWithTheBallsElementsOnEveryTickInReach) {
  const Elements kind = GetParam();
  ballView->Fire = kind.fire;
  ballView->Ice = kind.ice;
  ballView->Electro = kind.electro;
  BeginPlay();
  ecs::Entity target = Target();
  std::vector<Marks> seen;
  look = [&] {
    // Frames without a direct hit are left out; their all-false marks would fail the comparison at
    // the end.
    if (world.Has<BulletHit>(target)) seen.push_back(MarksOn(target));
  };
  // Loaded, a ball stands still and sees nothing, however close.
  PressAndDrag();
  Frame(5);
  EXPECT_TRUE(seen.empty());
  Release();
  // 7.5 m at 20 m/s: in reach of the 5 m ray from the 7th tick until the bounce.
  Frame(20);
  // The ball needs 2.5 / 20 = 0.125 s before its 5 m ray meets the face. One sighting would not
  // show that the mark is renewed on later ticks, hence at least two.
  ASSERT_GE(seen.size(), 2u);
  for (const Marks& m : seen) EXPECT_EQ(m, (Marks{true, kind.fire, kind.ice, kind.electro}));
}

INSTANTIATE_TEST_SUITE_P(Kinds, BallElementsTest,
                         ::testing::Values(Elements{false, false, false},
                                           Elements{true, false, false},
                                           Elements{false, true, false},
                                           Elements{false, false, true},
                                           Elements{true, false, true}));

TEST_F(BallCollisionTest, ABallMarksAHitZoneOnceInItsLife) {
  BeginPlay();
  ecs::Entity zone = Box({0, kSpawnHeight, 8}, {6, 6, 1}, game::kLevelObjectLayer, true);
  world.Add<game::HitZone>(zone);
  CountHitsOn(zone);
  Shoot(40);  // Through the trigger and on.
  // A solid target in the same place is marked on several ticks, a hit zone on one.
  EXPECT_EQ(hitFrames, 1);
  ecs::Entity ball = First<game::Bullet>();
  EXPECT_TRUE(world.Get<game::Bullet>(ball).TouchedHitTrigger);
  // Bounced back toward it: still nothing.
  engine::Rigidbody& body = *world.Get<game::Bullet>(ball).View->Rigidbody;
  // Sends the ball back through the same zone. The counter still holds the first hit, so the total
  // has to stay at 1.
  body.SetVelocity(-body.Velocity());
  Frame(20);
  EXPECT_EQ(hitFrames, 1);
}

// The parameter is the ball's AreaDamageOnlyOneTime setting.
class AreaDamageTest : public BallCollisionTest, public ::testing::WithParamInterface<bool> {
 protected:
  AreaDamageTest() {
    // Fire is on so that the test can check that area hits carry the ball's element as well.
    ballView->Fire = true;
    ballView->AreaDamage = true;
    ballView->AreaDamageRadius = 2.5f;
    ballView->AreaDamageOnlyOneTime = GetParam();
  }
};

TEST_P(AreaDamageTest, AreaHitsComeOncePerBallOrOncePerTickInReach) {
  BeginPlay();
  ecs::Entity target = Target();
  std::vector<AreaOfEffect> areas;
  int directFrames = 0;
  look = [&] {
    // Searches the whole world and not just the target, so an area hit left on another entity
    // would raise the count too.
    for (ecs::Entity e : world.Filter<ecs::Inc<AreaOfEffect>>()) {
      EXPECT_TRUE(world.Has<BulletHit>(e));
      EXPECT_TRUE(world.Has<game::FireHit>(e));
      // Copied, because the values are checked after the frames have run, when the component may
      // no longer be there.
      areas.push_back(world.Get<AreaOfEffect>(e));
    }
    directFrames += world.Has<BulletHit>(target) ? 1 : 0;
  };
  Shoot(20);
  // With a single direct hit both settings would expect one area hit, and the test could not tell
  // them apart.
  ASSERT_GE(directFrames, 2);
  EXPECT_EQ(static_cast<int>(areas.size()), GetParam() ? 1 : directFrames);
  for (const AreaOfEffect& area : areas) {
    EXPECT_FLOAT_EQ(area.Radius, 2.5f);
    EXPECT_NEAR(area.Position.z, 7.5f, 0.02f);  // On the face the ray met.
  }
}

INSTANTIATE_TEST_SUITE_P(OnlyOneTime, AreaDamageTest, ::testing::Bool());

TEST_F(BallCollisionTest, AreaHitsNeedALevelObjectOrTheGround) {
  ballView->AreaDamage = true;
  // Layer 3 is added to both masks, so the ray does find the target and only the kind of layer can
  // keep the area hit away.
  physics->BulletHitTargets |= 1 << 3;
  physics->AreaDamageHitTargets |= 1 << 3;
  BeginPlay();
  ecs::Entity target = Target(3);
  int areas = 0;
  int direct = 0;
  look = [&] {
    areas += world.Filter<ecs::Inc<AreaOfEffect>>().Count();
    direct += world.Has<BulletHit>(target) ? 1 : 0;
  };
  Shoot(20);
  // Shows that the ball reached the target; without this, zero area hits could simply mean a miss.
  EXPECT_GT(direct, 0);
  EXPECT_EQ(areas, 0);
}

TEST_F(BallCollisionTest, ABallDisabledByItsAreaHitHidesAndLetsItsEffectGoOn) {
  ballView->AreaDamage = true;
  ballView->AreaDamageOnlyOneTime = true;
  ballView->DisableOnCollision = true;
  engine::Object* fx = Child(&ballView->GetObject(), "AreaFx", {0, 0, 0});
  auto& particles = fx->AddComponent<engine::ParticleSystem>();
  // Off, so that the effect found playing at the end can only have been started by the hit.
  particles.PlayOnAwake = false;
  auto& destroier = fx->AddComponent<game::FxDelayedDestroier>();
  destroier.particles = &particles;
  ballView->AreaDamageFx = &particles;
  ballView->FxDelayedDestroier = &destroier;
  BeginPlay();
  Target();
  int areaFrame = -1;
  int frame = 0;
  look = [&] {
    // Counted up before use, so the first frame is 1 and -1 keeps its meaning of "no area hit
    // yet".
    ++frame;
    if (areaFrame < 0 && !world.Filter<ecs::Inc<AreaOfEffect>>().IsEmpty()) areaFrame = frame;
  };
  PressAndDrag();
  game::BulletView& ball = *LoadedBall();
  Release();
  while (areaFrame < 0 && frame < 40) Frame();
  // The wait gives up at frame 40; areaFrame is then still -1 and the test stops here.
  ASSERT_GT(areaFrame, 0);
  for (const auto& renderer : ball.Renderers) EXPECT_FALSE(renderer->Enabled());
  // The renderers go off at once, the collider only after a delay, which the six frames at the end
  // cover.
  EXPECT_TRUE(ball.Collider->Enabled());
  game::FxDelayedDestroier* effect = ball.FxDelayedDestroier.Get();
  ASSERT_NE(effect, nullptr);
  EXPECT_TRUE(effect->timerStarted);
  EXPECT_TRUE(ball.AreaDamageFx->IsPlaying());
  EXPECT_EQ(effect->GetTransform().Parent(), nullptr);  // The launched ball had no parent.
  Frame(6);                                             // Past 0.1 s.
  EXPECT_FALSE(ball.Collider->Enabled());
}

TEST_F(BallCollisionTest, ABallWithItsVolumeOffMarksNothing) {
  BeginPlay();
  ecs::Entity target = Target();
  CountHitsOn(target);
  PressAndDrag();
  LoadedBall()->Collider->SetEnabled(false);  // As a split ball leaves its main volume.
  Release();
  Frame(20);
  // The target stands where the other tests hit it within 20 frames, so the disabled collider
  // alone accounts for the zero.
  EXPECT_EQ(hitFrames, 0);
}

TEST_F(BallCollisionTest, TheLastBallGoneFailsTheRoundOnTheNextTick) {
  BeginPlay(1);
  Shoot(1);
  ecs::Entity ball = First<game::Bullet>();
  world.Get<bridge::DestroyTag>(ball).DestroyTime = 0.03f;
  Frame(2);
  EXPECT_FALSE(world.IsAlive(ball));  // Gone after the trackers had their look.
  EXPECT_EQ(Count<game::RoundFailedState>(), 0);
  // The ball is gone before this tick and none is left to load, so the failure can now be seen.
  Frame();
  EXPECT_EQ(Count<game::RoundFailedState>(), 1);
}

TEST_F(BallCollisionTest, ABallHitListenerReportsTheFirstBallThroughItsTriggerOnly) {
  BeginPlay();
  // Off the balls' ray masks, so only the listener can mark it.
  ecs::Entity holder = Box({0, kSpawnHeight, 6}, {4, 4, 1}, 1, true);
  auto& listener = lastBox->AddComponent<game::BallHitListener>();
  listener.EntityInit(holder, world, true);
  // The Ref turns null when the component is destroyed; `listener` itself must not be used after
  // that.
  engine::Ref<game::BallHitListener> alive = &listener;
  CountHitsOn(holder);
  // Something that is not a ball falls through it first.
  engine::Object* rock = engine::Object::Create("Rock");
  rock->GetTransform().SetPosition({0, kSpawnHeight + 3, 6});
  rock->GetTransform().SetLocalScale(Vec3(0.3f));
  rock->AddComponent<engine::SphereCollider>();
  rock->AddComponent<engine::Rigidbody>();
  Frame(60);
  // The trigger is 4 m high, so 2 m below its centre the rock has passed all of it.
  ASSERT_LT(rock->GetTransform().Position().y, kSpawnHeight - 2);
  EXPECT_EQ(hitFrames, 0);
  EXPECT_NE(alive.Get(), nullptr);
  Shoot(30);
  EXPECT_EQ(hitFrames, 1);
  EXPECT_EQ(alive.Get(), nullptr);
}

}  // namespace
}  // namespace roundtest
