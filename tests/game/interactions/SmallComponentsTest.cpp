/*
 * Exercises small behaviours that work on their own objects: a ball that splits, a face picker, a
 * clip picker and a one-time impact sound. Most are driven by calling their methods directly,
 * which keeps physics out of the expected numbers; the sound test lets a crate really fall. Random
 * choices are drawn often enough that each option should turn up. Materials and clips are compared
 * by pointer, so identity matters and not content.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "HitWorld.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/interactions/HitSoundPlayer.h"
#include "game/interactions/RandomFace.h"
#include "game/interactions/SoundsCollections.h"
#include "game/interactions/SplitBallOnCollision.h"

namespace hitstest {
namespace {

using engine::Object;
using engine::Rigidbody;
using engine::Vec3;

class SmallComponentsTest : public HitWorld {
 protected:
  // Begins with no round systems, leaving the time system and the end-of-frame removals. Whatever
  // happens comes from the components themselves.
  SmallComponentsTest() { Begin(); }

  // A ball flying along +Z whose two halves wait, hidden, at `left` and `right` inside it.
  game::SplitBallOnCollision& SplitBall(Vec3 left, Vec3 right) {
    Object* ball = Object::Create("Ball");
    ball->GetTransform().SetPosition({0, 3, 0});
    auto& main = ball->AddComponent<engine::SphereCollider>();
    auto& body = ball->AddComponent<Rigidbody>();
    body.SetUseGravity(false);
    body.SetVelocity({0, 0, 5});
    auto& split = ball->AddComponent<game::SplitBallOnCollision>();
    split._mainCollider = &main;
    split._mainRenderers.emplace_back(&ball->AddComponent<engine::MeshRenderer>());
    for (Vec3 at : {left, right}) {
      Object* half = Object::Create("Half");
      half->SetParent(ball);
      half->GetTransform().SetLocalPosition(at);
      half->AddComponent<engine::SphereCollider>().Radius = 0.2f;
      half->AddComponent<Rigidbody>().SetUseGravity(false);
      // Hidden only after its collider and body are attached; the split has to activate it again.
      half->SetActive(false);
      split._childColliders.emplace_back(half->GetComponent<engine::Collider>());
    }
    return split;
  }
  // Index 0 is the half placed at `left` and 1 the one at `right`, following the order in which
  // SplitBall adds them.
  static Rigidbody& HalfBody(game::SplitBallOnCollision& split, int i) {
    return *split._childColliders[i]->GetObject().GetComponent<Rigidbody>();
  }
};

TEST_F(SmallComponentsTest, SplitBallHalvesFlyApartAlongTheLineThroughThemOnFirstContact) {
  // For halves at x = -0.2 and 0.2 the line between them gives the unit directions (-1, 0, 0) and
  // (1, 0, 0). A push of 10 along these plus the ball's own (0, 0, 5) makes (-10, 0, 5) and (10,
  // 0, 5). Coincident halves have a zero-length line that cannot be normalised, so they must
  // simply keep (0, 0, 5).
  struct Case {
    Vec3 left, right;
    Vec3 leftVelocity, rightVelocity;
  } cases[] = {
      {{-0.2f, 0, 0}, {0.2f, 0, 0}, {-10, 0, 5}, {10, 0, 5}},
      {{0, 0.1f, 0}, {0, 0.1f, 0}, {0, 0, 5}, {0, 0, 5}},  // Coincident: no direction.
  };
  for (const Case& c : cases) {
    game::SplitBallOnCollision& split = SplitBall(c.left, c.right);
    // An empty collision is enough, since the split does not depend on contact points. No frame
    // runs, so the velocities are read just as they were set.
    split.OnCollisionEnter(engine::Collision{});
    EXPECT_TRUE(split.firstTouch);
    EXPECT_FALSE(split._mainCollider->Enabled());
    EXPECT_FALSE(split._mainRenderers[0]->Enabled());
    for (int i = 0; i < 2; ++i) {
      EXPECT_TRUE(split._childColliders[i]->GetObject().ActiveSelf());
      const Vec3 expected = i == 0 ? c.leftVelocity : c.rightVelocity;
      EXPECT_NEAR(glm::length(HalfBody(split, i).Velocity() - expected), 0, 1e-4f);
      EXPECT_GT(glm::length(HalfBody(split, i).AngularVelocity()), 1);
    }
    // Stopping one half makes a repeat visible: a second split would give it speed again, so a
    // velocity still at zero proves the call did nothing.
    HalfBody(split, 0).SetVelocity({0, 0, 0});
    split.OnCollisionEnter(engine::Collision{});  // Only the first contact splits.
    EXPECT_EQ(HalfBody(split, 0).Velocity(), Vec3(0, 0, 0));
  }
}

TEST_F(SmallComponentsTest, RandomFacePutsAChoiceAtEachSlotAndKeepsTheRest) {
  // Every call makes a separate material, so a pointer tells exactly which one sits in a slot.
  auto material = [] { return std::make_shared<engine::Material>(); };
  Object* head = Object::Create("Head");
  auto& renderer = head->AddComponent<engine::MeshRenderer>();
  auto skin = material();
  renderer.SetMaterials({skin, material(), material()});
  auto& face = head->AddComponent<game::RandomFace>();
  face.Renderer = &renderer;
  face.Eyes = {material(), material()};
  face.Mouths = {material(), material(), material()};
  // The IDs are positions in the renderer's material list: eyes go to slot 1 and mouths to slot 2,
  // while slot 0, the skin, must survive each flip.
  face.EyeMaterialID = 1;
  face.MouthsMaterialID = 2;
  std::set<engine::Material*> eyesSeen;
  // With two eyes picked evenly, the chance that 40 flips show only one of them is 1 in 2^39, so
  // the later count of 2 is dependable.
  for (int i = 0; i < 40; ++i) {
    face.DoFlip();
    const auto& slots = renderer.Materials();
    ASSERT_EQ(slots.size(), 3u);
    EXPECT_EQ(slots[0], skin);
    EXPECT_NE(std::find(face.Eyes.begin(), face.Eyes.end(), slots[1]), face.Eyes.end());
    EXPECT_NE(std::find(face.Mouths.begin(), face.Mouths.end(), slots[2]), face.Mouths.end());
    eyesSeen.insert(slots[1].get());
  }
  EXPECT_EQ(eyesSeen.size(), 2u);
}

TEST_F(SmallComponentsTest, SoundsCollectionPicksEveryClipAndNothingWhenEmpty) {
  auto sounds = Load<game::SoundsCollections>("config/dummy_hit_sounds.json");
  ASSERT_EQ(sounds->Clips.size(), 2u);
  std::set<engine::AudioClip*> seen;
  for (int i = 0; i < 60; ++i) seen.insert(sounds->GetRandom().get());
  // Comparing whole sets also rejects a null or a clip from elsewhere, not just a missing one.
  EXPECT_EQ(seen, (std::set<engine::AudioClip*>{sounds->Clips[0].get(), sounds->Clips[1].get()}));
  EXPECT_EQ(game::SoundsCollections{}.GetRandom(), nullptr);
}

TEST_F(SmallComponentsTest, HitSoundPlayerKnocksOnceOnItsFirstContactThenGoes) {
  Object* floor = Object::Create("Floor");
  // The box is 1 high and centred at -0.5, so its top is at y = 0.
  floor->GetTransform().SetPosition({0, -0.5f, 0});
  floor->AddComponent<engine::BoxCollider>().Size = {10, 1, 10};
  Object* crate = Object::Create("Crate");
  crate->GetTransform().SetPosition({0, 1, 0});
  crate->AddComponent<engine::BoxCollider>();
  auto& body = crate->AddComponent<Rigidbody>();
  auto& source = crate->AddComponent<engine::AudioSource>();
  auto& player = crate->AddComponent<game::HitSoundPlayer>();
  player._source = &source;
  player._sounds = Load<game::SoundsCollections>("config/dummy_hit_sounds.json");
  // Becomes null when the player removes itself, which ends the loop below early. The audio source
  // belongs to the crate and has to go on playing without it.
  engine::Ref<game::HitSoundPlayer> alive(&player);
  stepPhysics = true;
  for (int i = 0; i < 30 && alive; ++i) Frame();
  EXPECT_FALSE(alive);
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_EQ(audio.PlayingCount(), 1);
  // The 30 frames last nearly 2 s, enough for the crate to land again and the first knock to run
  // out. A source playing at the end would mean a second knock.
  body.SetPosition({0, 1, 0});  // Lands again: silence.
  Frame(30);
  EXPECT_FALSE(source.IsPlaying());
}

}  // namespace
}  // namespace hitstest
