/*
 * Follows the shipped dummy from standing to collapsing, with physics stepped after each frame. A
 * dummy can be scheduled for removal by a hit component on its entity, by a ball through its body
 * or by something entering its head trigger, and each route sets its own countdown without
 * restarting one already running. The ray-hit test also follows the switch to a ragdoll, where the
 * limbs take over from the single root body. Balls fly without gravity, so their arrival can be
 * worked out from speed and distance.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "HitWorld.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/effects/TargetRagdollEffector.h"
#include "game/interactions/AnimFlipper.h"
#include "game/interactions/DummyHItDestructor.h"
#include "game/interactions/DummyListeners.h"
#include "game/interactions/RagdollComponent.h"
#include "game/world/HitComponents.h"
#include "game/world/LevelObjectComponents.h"

namespace hitstest {
namespace {

using engine::Object;
using engine::Vec3;

constexpr float kLifeTime = 2.5f;

// The shipped dummy standing on a floor, with the hit destructor and the ragdoll effector.
class TargetDummyTest : public HitWorld {
 protected:
  // The settings and sounds go into `parts` before Begin builds the systems from them. Stepping is
  // enabled last, when floor and dummy are both in place.
  TargetDummyTest() {
    parts.Physics = std::make_shared<game::PhysicsConfig>();
    parts.Physics->DestructedItemLifeTime = kLifeTime;
    parts.DummyHitSounds = Load<game::SoundsCollections>("config/dummy_hit_sounds.json");
    Begin(game::RoundAssembly::Only<game::DummyHItDestructor, game::TargetRagdollEffector>());
    Object* floor = Object::Create("Floor");
    floor->GetTransform().SetPosition({0, -0.5f, 0});
    floor->AddComponent<engine::BoxCollider>().Size = {20, 1, 20};
    dummy = Place("prefabs/dummy/dummy.json", {0, 0, 5});
    e = Spawn(*dummy);
    stepPhysics = true;
  }

  game::RagdollComponent& Ragdoll() { return world.Get<game::RagdollComponent>(e); }
  Object* Find(const std::string& name) { return FindIn(*dummy, name); }
  // Searches depth first, the object itself included, and returns the first match. An unknown name
  // gives null, which most callers dereference at once, so the names must exist in the prefab.
  static Object* FindIn(Object& object, const std::string& name) {
    if (object.Name() == name) return &object;
    for (const auto& child : object.Children())
      if (Object* found = FindIn(*child, name)) return found;
    return nullptr;
  }
  // A ball-layer sphere flying at `velocity` without gravity.
  Object* Ball(Vec3 position, Vec3 velocity, int layer = 9) {
    Object* ball = Object::Create("Ball");
    ball->SetLayer(layer);
    ball->GetTransform().SetPosition(position);
    ball->AddComponent<engine::SphereCollider>().Radius = 0.12f;
    auto& rb = ball->AddComponent<engine::Rigidbody>();
    rb.SetUseGravity(false);
    rb.SetVelocity(velocity);
    return ball;
  }
  // The largest distance between a joint's point on its limb and the same point on the limb it
  // hangs from, against where that point sat on the connected limb at rest.
  struct Link {
    engine::CharacterJoint* Joint;
    // In the connected limb's local space, so it moves along with that limb however it turns.
    Vec3 OnConnected;
  };
  // Takes each joint's anchor to world space and then into the connected limb's space. Call it
  // while the dummy still stands: whatever relation the limbs have now becomes the zero that later
  // gaps are measured from.
  std::vector<Link> RestLinks() {
    std::vector<Link> links;
    for (auto* joint : dummy->GetComponentsInChildren<engine::CharacterJoint>(true)) {
      const Vec3 anchor = joint->GetTransform().TransformPoint(joint->Anchor);
      links.push_back({joint, joint->ConnectedBody->GetTransform().InverseTransformPoint(anchor)});
    }
    return links;
  }
  // Brings both remembered points back to world space and measures between them. A joint that
  // holds perfectly gives 0, and so does an empty list.
  static float WorstGap(const std::vector<Link>& links) {
    float worst = 0;
    for (const Link& l : links) {
      const Vec3 onLimb = l.Joint->GetTransform().TransformPoint(l.Joint->Anchor);
      const Vec3 onParent = l.Joint->ConnectedBody->GetTransform().TransformPoint(l.OnConnected);
      worst = std::max(worst, glm::length(onLimb - onParent));
    }
    return worst;
  }

  Object* dummy = nullptr;
  ecs::Entity e{};
};

TEST_F(TargetDummyTest, SpawnedDummyStandsCarriedByItsRootBody) {
  EXPECT_TRUE(world.Has<game::Burnable>(e));
  EXPECT_TRUE(world.Has<game::Freezable>(e));
  EXPECT_TRUE(world.Has<game::TrackFallOff>(e));
  EXPECT_FLOAT_EQ(world.Get<game::Conductivable>(e).ShockTimer, 1.2f);
  EXPECT_NE(world.Get<game::Conductivable>(e).Animator.Get(), nullptr);
  EXPECT_EQ(world.Get<game::TargetDummy>(e).KillFXPoint.GetObject(), Find("FXPoint"));
  EXPECT_EQ(world.Get<game::InitialPoint>(e).Point, Vec3(0, 0, 5));
  // Unlike a block, the dummy records its position but leaves the scale at zero.
  EXPECT_EQ(world.Get<game::InitialPoint>(e).Scale, Vec3(0, 0, 0));
  game::RagdollComponent& ragdoll = Ragdoll();
  EXPECT_EQ(ragdoll.Audio.Get(), dummy->GetComponent<engine::AudioSource>());
  // While it stands the seven limb bodies are kinematic and their colliders off, so they follow
  // the animation. The hit triggers are on to notice balls, and the root body alone is dynamic and
  // carries the whole figure.
  ASSERT_EQ(ragdoll.Rigidbodies.size(), 7u);
  for (const auto& rb : ragdoll.Rigidbodies) EXPECT_TRUE(rb->IsKinematic());
  for (const auto& c : ragdoll.Colliders) EXPECT_FALSE(c->Enabled());
  for (const auto& c : ragdoll.HitTrigger) EXPECT_TRUE(c->Enabled());
  EXPECT_EQ(ragdoll.RootRb.Get(), dummy->GetComponent<engine::Rigidbody>());  // The copy's.
  EXPECT_FALSE(ragdoll.RootRb->IsKinematic());
  EXPECT_NE(dummy->GetComponent<game::DummyHItListener>(), nullptr);

  // Almost 4 s, long enough for a dummy that sinks, tips or drifts into the floor to show it in
  // its height.
  Frame(60);
  EXPECT_NEAR(dummy->GetTransform().Position().y, 0, 0.05f);  // On the floor, upright.
  EXPECT_NEAR(Find("Head")->GetTransform().Position().y, 1.62f, 0.1f);
  EXPECT_FALSE(Dying(e));
}

TEST_F(TargetDummyTest, RayHitReleasesARagdollThatFallsAndStaysConnected) {
  // Lets the dummy settle into its pose before the joints are measured.
  Frame(10);
  const std::vector<Link> links = RestLinks();
  world.Add<game::BulletHit>(world.NewEntity());  // A hit elsewhere changes nothing.
  Frame();
  EXPECT_FALSE(Dying(e));

  world.Add<game::BulletHit>(e);
  Frame();
  EXPECT_FLOAT_EQ(Countdown(e), kLifeTime);
  EXPECT_TRUE(world.Has<game::DummyKilled>(e));
  game::RagdollComponent& ragdoll = Ragdoll();
  // The hit swaps the roles: the root stops being simulated, the animator lets go of the limbs,
  // and the limb colliders replace the hit triggers. A root left dynamic would go on moving the
  // figure as one piece.
  EXPECT_TRUE(ragdoll.RootRb->IsKinematic());
  EXPECT_FALSE(ragdoll.Animator->Enabled());
  EXPECT_FALSE(Find("Talk")->ActiveSelf());
  for (const auto& c : ragdoll.HitTrigger) EXPECT_FALSE(c->Enabled());
  for (const auto& c : ragdoll.Colliders) EXPECT_TRUE(c->Enabled());

  world.Get<bridge::DestroyTag>(e).DestroyTime = 100;  // No countdown runs here anyway.
  // A change of velocity rather than a force, so the push is 4 units per second whatever the torso
  // weighs. It makes the ragdoll topple and not just sink where it stands.
  Find("Torso")->GetComponent<engine::Rigidbody>()->AddForce({0, 0, 4},
                                                             engine::ForceMode::VelocityChange);
  float worst = 0;
  // Runs for 5 s and measures the joints in the last 70 frames, keeping the worst gap of any
  // moment, so a joint that parts briefly and closes again still fails.
  for (int i = 0; i < 80; ++i) {
    Frame();
    // The animated pose pulls the limbs a little off their rest relation at first.
    if (i >= 10) worst = std::max(worst, WorstGap(links));
  }
  EXPECT_LT(worst, 0.05f);
  EXPECT_LT(Find("Head")->GetTransform().Position().y, 0.6f);  // It fell over.
  EXPECT_GT(Find("Head")->GetTransform().Position().y, 0.0f);  // Onto the floor, not through.
}

TEST_F(TargetDummyTest, BallThroughTheBodySchedulesTheDummyOnce) {
  // Half a unit per frame brings the ball from x = -3 to the dummy's axis in 6 frames; the loop
  // below allows 8.
  Ball({-3, 0.7f, 5}, {8, 0, 0});
  Object* plank = Ball({3, 0.7f, 5}, {-8, 0, 0}, 0);  // Not a ball: ignored by the body.
  (void)plank;
  for (int i = 0; i < 8 && !Dying(e); ++i) Frame();
  ASSERT_TRUE(Dying(e));
  // The listener's own constant is expected here, not the configured lifetime that a ray hit uses.
  EXPECT_FLOAT_EQ(Countdown(e), game::DummyHItListener::DestroyTime);

  // Sets a recognisable value before the second ball flies the same path; a listener that
  // scheduled again would overwrite it.
  world.Get<bridge::DestroyTag>(e).DestroyTime = 0.4f;
  Ball({-3, 0.7f, 5}, {8, 0, 0});
  Frame(8);
  EXPECT_FLOAT_EQ(Countdown(e), 0.4f);
}

TEST_F(TargetDummyTest, BallOnTheHeadSchedulesTheDummyAndHidesTheHeadTrigger) {
  Frame(10);
  Object* headTrigger = Find("HeadTrigger");
  // Starts about 1.6 above the head's height of 1.62 and drops half a unit per frame, so it
  // arrives after roughly three frames of the ten allowed.
  Ball({0, 3.2f, 5}, {0, -8, 0});
  for (int i = 0; i < 10 && !Dying(e); ++i) Frame();
  ASSERT_TRUE(Dying(e));
  EXPECT_FLOAT_EQ(Countdown(e), game::DummyHeadTrigger::DestroyTime);
  EXPECT_FALSE(headTrigger->ActiveSelf());
}

// What enters the head trigger decides; a dummy already dying only loses its head trigger.
TEST_F(TargetDummyTest, HeadTriggerReactsToTheDefaultAndBallLayersOnly) {
  // The first two cases expect a fresh countdown of 1.5 s. Layer 5 must change nothing at all, and
  // the last case keeps its 0.4 s but still hides the trigger.
  struct Case {
    int layer;
    float countdownBefore;  // Negative: not dying.
    float countdownAfter;   // Negative: still not dying.
    bool triggerHidden;
  } cases[] = {{0, -1, 1.5f, true}, {9, -1, 1.5f, true}, {5, -1, -1, false}, {9, 0.4f, 0.4f, true}};
  auto* head = Find("HeadTrigger")->GetComponent<game::DummyHeadTrigger>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layer);
    // Each case starts from a visible trigger and no tag, because the case before may have hidden
    // the one and added the other.
    Find("HeadTrigger")->SetActive(true);
    world.Del<bridge::DestroyTag>(e);
    if (c.countdownBefore >= 0) world.Add<bridge::DestroyTag>(e).DestroyTime = c.countdownBefore;
    // Stands still, 10 units to the side, and serves only as an argument: the callback is called
    // by hand and no frame runs, so just the layer decides.
    Object* other = Ball({10, 0, 0}, {0, 0, 0}, c.layer);
    head->OnTriggerEnter(*other->GetComponent<engine::Collider>());
    EXPECT_EQ(Dying(e), c.countdownAfter >= 0);
    if (c.countdownAfter >= 0) {
      EXPECT_FLOAT_EQ(Countdown(e), c.countdownAfter);
    }
    EXPECT_EQ(!Find("HeadTrigger")->ActiveSelf(), c.triggerHidden);
  }
}

TEST_F(TargetDummyTest, FlipperPicksClipsWhileStandingAndStopsWhenLimp) {
  auto* animator = Find("Model")->GetComponent<engine::Animator>();
  const int clips = static_cast<int>(animator->Controller()->AnimationClips().size());
  ASSERT_EQ(clips, 5);  // Idle, wave, look, the electric dance and walking.
  bool changed = false;
  const int first = animator->GetInteger(game::AnimFlipper::StateParameter);
  // Ten seconds of play. The state is used as a clip index, so it has to stay from 0 to 4 in every
  // frame, and it must differ from the first value at least once.
  for (int i = 0; i < 160; ++i) {
    Frame();
    const int state = animator->GetInteger(game::AnimFlipper::StateParameter);
    ASSERT_GE(state, 0);
    ASSERT_LT(state, clips);
    changed = changed || state != first;
  }
  EXPECT_TRUE(changed);

  Ragdoll().SetMode(true);
  // No clip has index -7, so any later pick by the flipper would replace it. Finding it intact
  // after 5 s shows that a limp dummy gets no new picks.
  animator->SetInteger(game::AnimFlipper::StateParameter, -7);
  Frame(80);
  EXPECT_EQ(animator->GetInteger(game::AnimFlipper::StateParameter), -7);
}

}  // namespace
}  // namespace hitstest
