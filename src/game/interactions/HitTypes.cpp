/*
 * Registers the types that hit interactions and effects are built from, each under a string name,
 * and ties an animation event to the dummy's face. The whole list is registered in one go, guarded
 * by a single check at the top.
 */
#include "game/interactions/HitTypes.h"

#include "engine/anim/AnimationEvents.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/effects/CameraDisplacementConfig.h"
#include "game/effects/FxDelayedDestroier.h"
#include "game/effects/ParticlesCollection.h"
#include "game/interactions/AnimFlipper.h"
#include "game/interactions/DummyListeners.h"
#include "game/interactions/FireConfig.h"
#include "game/interactions/HItZoneListener.h"
#include "game/interactions/HitSoundPlayer.h"
#include "game/interactions/LevelObjectTemplate.h"
#include "game/interactions/RandomFace.h"
#include "game/interactions/SetPhysicsOnHit.h"
#include "game/interactions/SoundsCollections.h"
#include "game/interactions/SplitBallOnCollision.h"
#include "game/interactions/TargetDummyTemplate.h"

namespace game {

void RegisterHitTypes(engine::TypeRegistry& r) {
  // The animation event would otherwise answer once per registration.
  if (r.Find<RagdollComponent>()) return;
  r.Struct<RagdollComponent>("RagdollComponent");
  // The string is independent of the C++ name, so renaming a class leaves its registered name
  // unchanged until the string is edited too.
  r.Component<LevelObjectTemplate>("LevelObjectTemplate");
  r.Component<TargetDummyTemplate>("TargetDummyTemplate");
  r.Component<SetPhysicsOnHit>("SetPhysicsOnHit");
  r.Component<HItZoneListener>("HItZoneListener");
  r.Component<DummyHItListener>("DummyHItListener");
  r.Component<DummyHeadTrigger>("DummyHeadTrigger");
  r.Component<HitSoundPlayer>("HitSoundPlayer");
  r.Component<SplitBallOnCollision>("SplitBallOnCollision");
  r.Component<RandomFace>("RandomFace");
  r.Component<AnimFlipper>("AnimFlipper");
  // AreaOfEffectSystem takes its burned material from FireConfig; HitSoundPlayer and
  // TargetRagdollEffector draw random clips from SoundsCollections.
  r.Asset<FireConfig>("FireConfig");
  r.Asset<SoundsCollections>("SoundsCollections");

  // ParticlesCollection describes a field of this struct type.
  r.Struct<ParticlePoolData>("ParticlePoolData");
  r.Asset<ParticlesCollection>("ParticlesCollection");
  r.Asset<CameraDisplacementConfig>("CameraDisplacementConfig");
  r.Component<FxDelayedDestroier>("FxDelayedDestroier");

  // The handler ignores the event's own data and just calls DoFlip on the face.
  engine::AnimationEvents::Register<RandomFace>(
      "DoFlip", [](RandomFace& face, const engine::AnimationEvent&) { face.DoFlip(); });
}

}  // namespace game
