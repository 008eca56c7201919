/*
 * Turns the authored dummy into an entity with the components for burning, freezing, shock,
 * falling and ragdoll. Awake looks up the animator, which OnSpawn then hands to Conductivable, so
 * Awake has to run first. The hit listener is bound last, once the components are in place.
 */
#include "game/interactions/TargetDummyTemplate.h"

#include "game/interactions/AnimFlipper.h"
#include "game/interactions/DummyListeners.h"
#include "game/world/LevelObjectComponents.h"

namespace game {

void TargetDummyTemplate::Awake() {
  engine::Object& object = GetObject();
  animator = object.GetComponentInChildren<engine::Animator>(true);
  rb = object.GetComponent<engine::Rigidbody>();
  object.AddComponent<AnimFlipper>().DoFlipper(animator.Get(),
                                               object.GetComponentInChildren<RandomFace>(true));
}

void TargetDummyTemplate::OnSpawn(ecs::Entity entity, ecs::World& world) {
  ViewElement::OnSpawn(entity, world);
  Burnable& burnable = world.Add<Burnable>(entity);
  burnable.BurnedMaterial = _burnedMaterial;
  burnable.Renderer = _renderer;
  burnable.FireFx = _fireFx;

  Freezable& freezable = world.Add<Freezable>(entity);
  freezable.IceBlock = _iceBlock;
  freezable.IceFx = _iceFx;

  Conductivable& conductivable = world.Add<Conductivable>(entity);
  conductivable.ShockMaterial = _shockedMaterial;
  conductivable.Renderer = _renderer;
  conductivable.ElectroFx = _electroFx;
  conductivable.ShockTimer = _shockAnimationTime;
  conductivable.Animator = animator;

  world.Add<TargetDummy>(entity).KillFXPoint = FXPoint;
  world.Add<TrackFallOff>(entity);
  // Without an InitialPoint the entity carries no start position to be measured against.
  if (!dontTrackPosition) {
    InitialPoint& start = world.Add<InitialPoint>(entity);
    start.Point = GetTransform().Position();
    start.Scale = engine::Vec3{0, 0, 0};
  }

  RagdollComponent& ragdoll = world.Add<RagdollComponent>(entity);
  // The assignment overwrites the whole component, so Audio is set after it. SetMode then puts the
  // entity's own copy into the standing pose, whatever state the limbs were authored in.
  ragdoll = _ragdoll;
  ragdoll.Audio = _audioSource;
  ragdoll.SetMode(false);

  GetObject().AddComponent<DummyHItListener>().Bind(entity, world);
}

}  // namespace game
