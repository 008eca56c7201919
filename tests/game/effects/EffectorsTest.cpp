/*
 * Puts hit marks, destroy tags and game states into a world of shipped dummies and blocks and
 * checks how the effectors answer in pose, material, effect objects, sound, haptics and scale.
 * Marks are added by hand and take effect in the next Frame. Burnable, Freezable and Conductivable
 * hold what an effect needs and are removed once it is spent, so tests fetch materials and
 * renderers from them beforehand.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "bridge/time/TimedDestructorSystem.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "game/effects/BlockDisposalEffector.h"
#include "game/effects/BurnEffector.h"
#include "game/effects/ElectroEffector.h"
#include "game/effects/IceEffector.h"
#include "game/effects/ParticlesCollection.h"
#include "game/effects/RoundCompletedParticlesEffector.h"
#include "game/effects/TargetRagdollEffector.h"
#include "game/interactions/HitWorld.h"
#include "game/interactions/LevelObjectTemplate.h"
#include "game/interactions/RagdollComponent.h"
#include "game/interactions/TargetDummyTemplate.h"
#include "game/world/HitComponents.h"

namespace hitstest {
namespace {

using engine::Vec3;

// The effectors in their round order, after the ragdoll effector, over shipped dummies and
// blocks; the countdowns run at the end, as in the round.
class EffectorsTest : public HitWorld {
 protected:
  EffectorsTest() {
    parts.DummyHitSounds = Load<game::SoundsCollections>("config/dummy_hit_sounds.json");
    parts.Particles = Load<game::ParticlesCollection>("config/particles.json");
    Begin(game::RoundAssembly::Only<
          game::TargetRagdollEffector, game::RoundCompletedParticlesEffector,
          game::BlockDisposalEffector, game::ElectroEffector, game::BurnEffector, game::IceEffector,
          bridge::TimedDestructorSystem>());
  }

  ecs::Entity Dummy(Vec3 at = {0, 0, 0}) { return SpawnAt("prefabs/dummy/dummy.json", at); }
  game::RagdollComponent& Ragdoll(ecs::Entity e) { return world.Get<game::RagdollComponent>(e); }
  // Goes through Burnable, so it has to be called before the dummy burns; tests keep the pointer.
  engine::RendererComponent* Body(ecs::Entity e) {
    return world.Get<game::Burnable>(e).Renderer.Get();
  }
  // The three poses differ in three switches: bones, root body and animator. Here the bones are
  // left to physics, while the root is held and the animation is off. Rigidbodies[0] stands in for
  // all the bones.
  static bool Limp(const game::RagdollComponent& r) {
    return !r.Rigidbodies[0]->IsKinematic() && r.RootRb->IsKinematic() && !r.Animator->Enabled();
  }
  // The bones are held and the root is free, so the dummy moves as one stiff piece.
  static bool Frozen(const game::RagdollComponent& r) {
    return r.Rigidbodies[0]->IsKinematic() && !r.RootRb->IsKinematic() && !r.Animator->Enabled();
  }
  // Physics moves neither bones nor root; the animator alone drives the body.
  static bool Dancing(const game::RagdollComponent& r) {
    return r.Rigidbodies[0]->IsKinematic() && r.RootRb->IsKinematic() && r.Animator->Enabled();
  }
};

TEST_F(EffectorsTest, FallenDummiesSoundEachButBuzzOncePerFrame) {
  struct Case {
    bool sounds, vibro;
    int playing, pulses;
  } cases[] = {{true, true, 3, 1}, {false, true, 0, 1}, {true, false, 3, 0}};
  // Three dummies fall in one frame: three sounds but one pulse. Each setting silences its own
  // channel and leaves the other as it was.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.sounds << c.vibro);
    settings->SoundsEnabled = c.sounds;
    settings->VibroEnbaled = c.vibro;
    haptics.Clear();
    std::vector<ecs::Entity> dummies;
    for (float x : {0.0f, 2.0f, 4.0f}) dummies.push_back(Dummy({x, 0, 0}));
    // Ten seconds is far longer than the frames run here, so the countdown does not remove the
    // dummies before they are checked.
    for (ecs::Entity e : dummies) world.Add<bridge::DestroyTag>(e).DestroyTime = 10;
    Frame();
    EXPECT_EQ(audio.PlayingCount(), c.playing);
    EXPECT_EQ(haptics.Count(engine::HapticPattern::HeavyImpact), c.pulses);
    for (ecs::Entity e : dummies) {
      EXPECT_TRUE(world.Has<game::DummyKilled>(e));
      EXPECT_TRUE(Limp(Ragdoll(e)));
    }
    Frame();  // Already killed: no second sound, no second pulse.
    EXPECT_EQ(haptics.Count(engine::HapticPattern::HeavyImpact), c.pulses);
    for (ecs::Entity e : dummies) world.DelEntity(e);
    // Lets the sounds run out, or they would be counted in the next case; the limit of 200 frames
    // keeps a sound that never ends from hanging the test.
    for (int i = 0; i < 200 && audio.PlayingCount() > 0; ++i) Frame();
  }
}

TEST_F(EffectorsTest, FireAndIceBallBurnsTheDummyThenFreezesItIntoABlock) {
  engine::Object* floor = engine::Object::Create("Floor");
  // Centred at -0.5 and 1 m high, the floor has its top at y = 0, where the dummy stands.
  floor->GetTransform().SetPosition({0, -0.5f, 0});
  floor->AddComponent<engine::BoxCollider>().Size = {10, 1, 10};
  ecs::Entity e = Dummy();
  auto burned = world.Get<game::Burnable>(e).BurnedMaterial;
  engine::RendererComponent* body = Body(e);
  // Both marks arrive in the same frame. The ice decides the pose, while the burned material stays
  // on the body.
  world.Add<game::FireHit>(e);
  world.Add<game::IceHit>(e);
  Frame();
  EXPECT_FALSE(world.Has<game::Burnable>(e));
  EXPECT_FALSE(world.Has<game::Freezable>(e));
  EXPECT_EQ(body->Materials()[0], burned);
  game::RagdollComponent& ragdoll = Ragdoll(e);
  EXPECT_TRUE(Frozen(ragdoll));
  engine::Object& root = *ragdoll.RootRb->GetObject().Root();
  for (const char* fx : {"FireFx", "IceBlock", "IceFx"})
    EXPECT_TRUE(root.FindChild(fx)->ActiveSelf()) << fx;
  EXPECT_FALSE(root.FindChild("ElectroFx")->ActiveSelf());
  stepPhysics = true;  // The ice block now carries the dummy.
  Frame(30);
  EXPECT_NEAR(root.GetTransform().Position().y, 0, 0.05f);

  world.Add<game::FireHit>(e);  // A dummy burns once.
  // The empty material serves as a marker: a second burning would put the burned one back in its
  // place.
  body->SetSharedMaterial(nullptr);
  Frame();
  EXPECT_EQ(body->Materials()[0], nullptr);
}

TEST_F(EffectorsTest, ShockLastsItsTimerThenTheDummyGoesLimpInItsOwnColours) {
  ecs::Entity e = Dummy();
  engine::RendererComponent* body = Body(e);
  auto own = body->Materials()[0];
  auto shocked = world.Get<game::Conductivable>(e).ShockMaterial;
  engine::Object& fx = *world.Get<game::Conductivable>(e).ElectroFx;
  auto* animator = world.Get<game::Conductivable>(e).Animator.Get();
  world.Add<game::ElectroHit>(e);
  Frame();
  EXPECT_TRUE(Dancing(Ragdoll(e)));
  EXPECT_EQ(body->Materials()[0], shocked);
  EXPECT_TRUE(fx.ActiveSelf());
  // The pose switches in the frame of the hit; the animator's state is read two frames later.
  Frame(2);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("ElectroDance"));

  const float left = world.Get<game::Conductivable>(e).ShockTimer;
  world.Add<game::ElectroHit>(e);  // Hit again during the shock: nothing changes.
  Frame();
  // A frame with a repeated hit takes nothing off the timer, so `left` is still what remains for
  // the count below.
  EXPECT_FLOAT_EQ(world.Get<game::Conductivable>(e).ShockTimer, left);
  // Had the second hit stored the current material again, this would be the shock material and the
  // dummy would never get its own back.
  EXPECT_EQ(world.Get<game::Conductivable>(e).DefaultMaterial, own);

  // Rounded up because the shock ends in the frame that uses up the rest: 0.05 s at 0.02 s a frame
  // would last 3 frames, not 2.
  const int framesLeft = static_cast<int>(std::ceil(left / kDelta));
  Frame(framesLeft - 1);
  EXPECT_TRUE(world.Has<game::Conductivable>(e));
  Frame();
  EXPECT_FALSE(world.Has<game::Conductivable>(e));
  EXPECT_TRUE(Limp(Ragdoll(e)));
  EXPECT_EQ(body->Materials()[0], own);
  EXPECT_FALSE(fx.ActiveSelf());
}

TEST_F(EffectorsTest, TargetWithoutRagdollOrMaterialsStillShowsItsEffects) {
  engine::Object* fire = engine::Object::Create("Fire");
  engine::Object* ice = engine::Object::Create("Ice");
  fire->SetActive(false);
  ice->SetActive(false);
  ecs::Entity crate = world.NewEntity();
  // Only the effect objects are filled in; the other fields keep their defaults, and the effectors
  // have to cope with that.
  world.Add<game::Burnable>(crate).FireFx = fire;
  world.Add<game::Freezable>(crate).IceFx = ice;
  world.Add<game::FireHit>(crate);
  world.Add<game::IceHit>(crate);
  Frame();
  EXPECT_TRUE(fire->ActiveSelf());
  EXPECT_TRUE(ice->ActiveSelf());
}

TEST_F(EffectorsTest, DyingBlockShrinksOverItsLastQuarterSecondOnly) {
  ecs::Entity block = SpawnAt("prefabs/blocks/wood.json", {0, 0, 0});
  engine::Object* fixedObject = Place("prefabs/blocks/wood.json", {3, 0, 0});
  // Set between placing and spawning, so that the entity is made from a template that already has
  // the flag.
  fixedObject->GetComponent<game::LevelObjectTemplate>()->dontTrackPosition = true;
  ecs::Entity untracked = Spawn(*fixedObject);
  engine::Object& object = TransformOf(block).GetObject();
  object.GetTransform().SetLocalScale({2, 2, 2});
  // The shrinking is measured from this stored scale, so it has to match the one set on the
  // transform.
  world.Get<game::InitialPoint>(block).Scale = {2, 2, 2};
  for (ecs::Entity e : {block, untracked}) world.Add<bridge::DestroyTag>(e).DestroyTime = 1.5f;
  // A power of two, so the countdown loses no precision: 1.5 s is exactly 96 steps, well under the
  // limit of 200.
  constexpr float kStep = 1.0f / 64;
  float smallest = 2;
  for (int frame = 0; world.IsAlive(block); ++frame) {
    ASSERT_LT(frame, 200);
    // Read before the frame, because the countdown runs last and the effector still sees this
    // value.
    const float countdown = Countdown(block);
    Frame(1, kStep);
    const float scale = object.GetTransform().LocalScale().x;
    if (countdown > 0.25f) {
      EXPECT_FLOAT_EQ(scale, 2) << countdown;
    } else if (countdown >= 0.025f) {
      // With 0.125 s left the scale is 2 * 0.125 / 0.25 = 1. The last value checked is 0.03125 s,
      // which gives 0.25.
      EXPECT_FLOAT_EQ(scale, 2 * countdown / 0.25f) << countdown;
    }
    smallest = std::min(smallest, scale);
  }
  EXPECT_LT(smallest, 2 * 0.15f);
  EXPECT_FALSE(object.ActiveSelf());
  // The untracked block carried the same destroy tag, yet it kept its size.
  EXPECT_EQ(fixedObject->GetTransform().LocalScale(), Vec3(1, 1, 1));
}

TEST_F(EffectorsTest, ConfettiShowsFromRoundCompletedUntilTheNextLevel) {
  auto* effector = Member<game::RoundCompletedParticlesEffector>();
  ASSERT_NE(effector, nullptr);
  engine::Object* shown = effector->Confetti();
  ASSERT_NE(shown, nullptr);
  EXPECT_FALSE(shown->ActiveSelf());
  // The argument is there only to name the state type. Each call makes a new entity with that
  // state and its StateEnter mark.
  auto enter = [&]<class State>(State) {
    ecs::Entity e = world.NewEntity();
    world.Add<State>(e);
    world.Add<game::StateEnter>(e);
    Frame(2);
  };
  enter(game::RoundCompletedState{});
  EXPECT_TRUE(shown->ActiveSelf());
  // Particles have to be out; an active object alone would not show that the confetti plays.
  EXPECT_GT(shown->GetComponentsInChildren<engine::ParticleSystem>()[0]->ParticleCount(), 0);
  enter(game::NextLevelState{});
  EXPECT_FALSE(shown->ActiveSelf());
}

}  // namespace
}  // namespace hitstest
