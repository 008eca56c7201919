/*
 * Runs the key holder systems in a test world and checks when a holder is placed, how it moves and
 * what a hit does to it. The fixture loads the holder prefabs, particles and chest progress into
 * the round's parts, then begins a round with just the spawner, movement, hit processing and timed
 * destructor. Tests steer it through the shared session and chest objects, enter gameplay with a
 * short-lived state entity and step frames to watch the outcome. A hit holder passes from circling
 * to falling, then loses its KeyHolder component, and its entity goes last.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "bridge/time/TimedDestructorSystem.h"
#include "core/storage/PrefsDataStorage.h"
#include "economy/rewards/ChestsProgression.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/collisions/CollisionsTypes.h"
#include "game/effects/ParticlesCollection.h"
#include "game/interactions/HitWorld.h"
#include "game/keyholders/KeyHolderHitProcessing.h"
#include "game/keyholders/KeyHolderSpawner.h"
#include "game/keyholders/KeyHolderTypes.h"
#include "game/keyholders/RadialHolderMovementSystem.h"
#include "game/levels/LevelComponents.h"
#include "game/world/GameStateComponents.h"
#include "game/world/HitComponents.h"
#include "game/world/LevelObjectComponents.h"
#include "game/world/SessionData.h"

namespace hitstest {
namespace {

using engine::Vec3;
using game::KeyHolder;

// Stands in for the key strip of the play screen, which lives in the UI above this layer.
struct KeyStrip final : engine::Trackable, game::IKeyCollectionPanel {
  // One entry per call, so a test can check both the count shown and how often the strip was told.
  std::vector<int> Shown;
  void Show(int keys) override { Shown.push_back(keys); }
};

// The key holder systems over the two shipped holder looks, the shipped poof pool, stored
// chest keys (three open a chest), real physics and the timed destructor.
class KeyHolderTest : public HitWorld {
 protected:
  // Order matters here: types are registered before the prefabs that use them are loaded, and the
  // parts and the session are filled in before Begin starts the round.
  KeyHolderTest() {
    auto& r = engine::TypeRegistry::Instance();
    game::RegisterCollisionsTypes(r);
    game::RegisterKeyHolderTypes(r);
    for (const char* key : {"prefabs/keyholders/balloon.json", "prefabs/keyholders/cage.json"}) {
      auto prefab = Load<engine::Prefab>(key);
      prefabs.push_back(prefab);
      // A prefab that fails to load stays in the list as null but adds no holder look.
      if (prefab)
        parts.KeyHolders.emplace_back(prefab->Root()->GetComponent<bridge::ViewElement>());
    }
    particles = parts.Particles = Load<game::ParticlesCollection>("config/particles.json");
    particles->Init();
    chests = parts.Chests =
        std::make_shared<economy::ChestsProgression>(std::make_shared<core::PrefsDataStorage>(), 3);
    systems.Inject(session);
    Begin(game::RoundAssembly::Only<game::KeyHolderSpawner, game::RadialHolderMovementSystem,
                                    game::KeyHolderHitProcessing, bridge::TimedDestructorSystem>());
    stepPhysics = true;
  }

  // Enters gameplay once and returns the holders placed in that frame.
  std::vector<ecs::Entity> EnterGameplay(bool entered = true) {
    // Holders from earlier calls stay in the world, so the new ones are found by comparing the
    // lists from before and after the frame.
    std::vector<ecs::Entity> before = Holders();
    ecs::Entity state = world.NewEntity();
    world.Add<game::GamePlayState>(state);
    // Without StateEnter the world is in gameplay but did not enter it this frame, which must
    // place nothing.
    if (entered) world.Add<game::StateEnter>(state);
    Frame();
    // Removing the state lets the next call enter gameplay afresh.
    world.DelEntity(state);
    std::vector<ecs::Entity> added;
    for (ecs::Entity e : Holders())
      if (std::find(before.begin(), before.end(), e) == before.end()) added.push_back(e);
    return added;
  }
  std::vector<ecs::Entity> Holders() {
    std::vector<ecs::Entity> out;
    for (ecs::Entity e : world.Filter<ecs::Inc<KeyHolder>>()) out.push_back(e);
    return out;
  }
  ecs::Entity SpawnOne() {
    // Three wins, with the failures and keys left at their starting values, meet the placing rule.
    session->PassedLevelsInSession = 3;
    auto added = EnterGameplay();
    // An ASSERT cannot be used in a function that returns a value, so a failed spawn is recorded
    // and a default entity is returned.
    EXPECT_EQ(added.size(), 1u);
    return added.empty() ? ecs::Entity{} : added[0];
  }
  KeyHolder& Holder(ecs::Entity e) { return world.Get<KeyHolder>(e); }
  // Needs a live KeyHolder on the entity, so take the reference before the holder has finished
  // dying if the body is needed later.
  engine::Rigidbody& Body(ecs::Entity e) { return *Holder(e).Rb.Get(); }
  engine::Object* Ball(Vec3 at, Vec3 velocity) {
    engine::Object* ball = engine::Object::Create("Ball");
    ball->SetLayer(9);
    ball->GetTransform().SetPosition(at);
    ball->AddComponent<engine::SphereCollider>().Radius = 0.2f;
    auto& rb = ball->AddComponent<engine::Rigidbody>();
    // Without gravity the ball keeps a straight line to its target.
    rb.SetUseGravity(false);
    rb.SetVelocity(velocity);
    return ball;
  }

  std::vector<std::shared_ptr<engine::Prefab>> prefabs;
  std::shared_ptr<game::ParticlesCollection> particles;
  std::shared_ptr<economy::ChestsProgression> chests;
  // The systems are given this same object, so a value a test writes here is what they read in the
  // next frame.
  std::shared_ptr<game::SessionData> session = std::make_shared<game::SessionData>();
};

TEST_F(KeyHolderTest, HolderIsPlacedAfterEveryThirdWinWithoutFailureWhileAChestIsShort) {
  struct Case {
    int passed, failedInRow, keys;
    bool entered;
    size_t holders;
  };
  // Wins of 3, 6 and 9 place a holder. 4 is no multiple of three, and 0 places none although 0 mod
  // 3 is 0. The last three cases each break one other condition: a failure in a row, three keys
  // already filling the chest, and no StateEnter.
  for (const Case& c : {Case{3, 0, 0, true, 1}, Case{6, 0, 0, true, 1}, Case{9, 0, 2, true, 1},
                        Case{4, 0, 0, true, 0}, Case{0, 0, 0, true, 0}, Case{3, 1, 0, true, 0},
                        Case{6, 0, 3, true, 0}, Case{3, 0, 0, false, 0}}) {
    session->PassedLevelsInSession = c.passed;
    session->FailedLevelsInRow = c.failedInRow;
    chests->SetCollectedKeys(c.keys);
    EXPECT_EQ(EnterGameplay(c.entered).size(), c.holders)
        << c.passed << " passed, " << c.failedInRow << " failed, " << c.keys << " keys";
  }
  EXPECT_EQ(log.Count("Warning"), 0);
}

TEST_F(KeyHolderTest, SpawnedHolderSpinsPopsInAndGoesWithTheLevel) {
  ecs::Entity e = SpawnOne();
  ASSERT_TRUE(world.Has<KeyHolder>(e));
  EXPECT_TRUE(world.Has<game::RadialHolderMovement>(e));
  EXPECT_TRUE(world.Has<game::LevelEntityTag>(e));
  // Any speed from 12 to 18 is accepted; the circling test sets its own to get an exact angle.
  EXPECT_GE(Holder(e).Speed, 12.0f);
  EXPECT_LE(Holder(e).Speed, 18.0f);
  ASSERT_NE(Holder(e).HitCollider.Get(), nullptr);
  ASSERT_NE(Holder(e).KeyCollider.Get(), nullptr);
  EXPECT_TRUE(Holder(e).HitCollider->IsTrigger());
  EXPECT_TRUE(Body(e).IsKinematic());
  engine::Transform& body = Body(e).GetTransform();
  // Its first frame already grew it a little from a tenth.
  EXPECT_GT(body.LocalScale().x, 0.1f);
  EXPECT_LT(body.LocalScale().x, 0.5f);
  Frame(6);  // 0.375 s: the pop-in is over.
  EXPECT_FLOAT_EQ(body.LocalScale().x, 1.0f);
}

TEST_F(KeyHolderTest, HolderCirclesItsPivotUntilItIsDying) {
  ecs::Entity e = SpawnOne();
  Holder(e).Speed = 15;
  engine::Transform& pivot = TransformOf(e);
  // The entity's own object is the pivot, and the rigidbody's object moves around it, so positions
  // are compared as offsets from this centre.
  const Vec3 centre = pivot.Position();
  const Vec3 start = Body(e).GetTransform().Position() - centre;
  Frame(16);  // One second: 15 * 0.7 degrees.
  const Vec3 now = Body(e).GetTransform().Position() - centre;
  // Equal length and equal height together mean a level circle around the vertical axis.
  EXPECT_NEAR(glm::length(now), glm::length(start), 1e-4f);
  EXPECT_NEAR(now.y, start.y, 1e-4f);
  // The arc cosine gives an angle without sign, so the direction of the turn is not checked.
  const float degrees =
      glm::degrees(std::acos(glm::dot(glm::normalize(now), glm::normalize(start))));
  EXPECT_NEAR(degrees, 10.5f, 0.01f);

  // The tag is what stops the circling. A countdown of 100 keeps the timed destructor from
  // removing the holder during the eight frames below.
  world.Add<bridge::DestroyTag>(e).DestroyTime = 100;
  const Vec3 frozen = Body(e).GetTransform().Position();
  Frame(8);
  EXPECT_EQ(Body(e).GetTransform().Position(), frozen);
}

TEST_F(KeyHolderTest, TwoBallsEnteringTogetherKnockOneKeyLooseAndTheHolderFallsAndPuffs) {
  ecs::Entity e = SpawnOne();
  KeyStrip strip;
  world.Add<game::KeyCollectionPanelView>(world.NewEntity()).View = &strip;
  // Starting from one key, a single count gives 2, while counting both balls would give 3.
  chests->SetCollectedKeys(1);
  Frame(8);  // Fully popped in.
  EXPECT_TRUE(strip.Shown.empty());
  // The body and both objects are fetched now because Holder(e) cannot be used once the KeyHolder
  // component is gone. The Ref reads as null after its object is destroyed.
  engine::Rigidbody& body = Body(e);
  const engine::Ref<engine::Object> holderObject = world.Get<bridge::UView>(e).SceneObject;
  engine::Object& bodyObject = body.GetObject();
  const Vec3 at = bodyObject.GetTransform().Position();
  // The balls start 2 units away on opposite sides at 20 units a second, so they arrive together,
  // within a tenth of a second and well inside the ten-frame limit.
  Ball(at + Vec3{-2, 0, 0}, {20, 0, 0});
  Ball(at + Vec3{2, 0, 0}, {-20, 0, 0});
  for (int i = 0; i < 10 && !Dying(e); ++i) Frame();
  ASSERT_TRUE(Dying(e));
  EXPECT_EQ(chests->CollectedKeys(), 2);
  EXPECT_EQ(strip.Shown, std::vector<int>{2}) << "the strip shows the new count once";
  // The hit makes the holder solid, switches its key collider off and hands the body to physics so
  // that it can fall.
  EXPECT_FALSE(Holder(e).HitCollider->IsTrigger());
  EXPECT_FALSE(Holder(e).KeyCollider->Enabled());
  EXPECT_FALSE(body.IsKinematic());

  // A late ray hit on the dying holder counts nothing.
  world.Add<game::BulletHit>(e);
  Frame();
  EXPECT_EQ(chests->CollectedKeys(), 2);

  const float y = bodyObject.GetTransform().Position().y;
  // Starts at 1 for the frame already run above. The loop ends when the KeyHolder component goes,
  // which happens before the entity itself is destroyed.
  int frames = 1;
  while (world.Has<KeyHolder>(e) && frames < 20) Frame(), ++frames;
  ASSERT_FALSE(world.Has<KeyHolder>(e));
  // A new countdown of 0.27 s has begun, and at most two frames of it may have passed: above 0.27
  // - 0.125 = 0.145 s.
  EXPECT_LE(Countdown(e), 0.27f);
  EXPECT_GT(Countdown(e), 0.27f - 2 * kDelta);
  EXPECT_LT(bodyObject.GetTransform().Position().y, y - 0.5f);  // It fell meanwhile.
  EXPECT_TRUE(body.IsKinematic());
  EXPECT_EQ(particles->PoofParticle->ActiveCount(), 1);

  // Five frames are 0.3125 s, longer than the 0.27 s countdown.
  Frame(5);
  EXPECT_FALSE(world.IsAlive(e));
  EXPECT_EQ(holderObject.Get(), nullptr);
  EXPECT_EQ(particles->PoofParticle->ActiveCount(), 1);  // Played once.
  EXPECT_EQ(chests->CollectedKeys(), 2);
  EXPECT_EQ(strip.Shown.size(), 1u);
}

}  // namespace
}  // namespace hitstest
