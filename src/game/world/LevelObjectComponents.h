#pragma once

#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
class Collider;
class Material;
class MeshRenderer;
class RendererComponent;
class Rigidbody;
}  // namespace engine

namespace game {

// A target; the round is won when none is left.
struct TargetDummy {
  engine::TransformRef KillFXPoint;
};
// The target's ragdoll has been released.
struct DummyKilled {};
// A zone whose bodies stay kinematic until the zone is hit.
struct HitZone {
  std::vector<engine::Ref<engine::Rigidbody>> Targets;
};
// A destructible block.
struct Block {
  engine::Ref<engine::MeshRenderer> MeshRenderer;
};
// The level is a bonus level; TotalBlocks is the number of blocks when it was spawned.
struct BonusLevelTag {
  int TotalBlocks = 0;
};
// Where an object stood and its scale when spawned.
struct InitialPoint {
  engine::Vec3 Point{0, 0, 0};
  engine::Vec3 Scale{1, 1, 1};
};
// Destroy the object when it falls below the level's floor height.
struct TrackFallOff {};
// How a target shows fire.
struct Burnable {
  engine::Ref<engine::Object> FireFx;
  engine::Ref<engine::RendererComponent> Renderer;
  std::shared_ptr<engine::Material> BurnedMaterial;
};
// How a target shows electricity.
struct Conductivable {
  engine::Ref<engine::Object> ElectroFx;
  engine::Ref<engine::RendererComponent> Renderer;
  std::shared_ptr<engine::Material> ShockMaterial;
  std::shared_ptr<engine::Material> DefaultMaterial;
  bool AlreadyShocked = false;
  float ShockTimer = 0;
  engine::Ref<engine::Animator> Animator;
};
// How a target shows ice.
struct Freezable {
  engine::Ref<engine::Object> IceFx;
  engine::Ref<engine::Object> IceBlock;
};
// A flying holder that yields a chest key when hit.
struct KeyHolder {
  float Speed = 0;
  engine::Ref<engine::Rigidbody> Rb;
  engine::Ref<engine::Collider> HitCollider;
  engine::Ref<engine::Collider> KeyCollider;
};
// The key holder circles.
struct RadialHolderMovement {};
// A drifting cloud.
struct Cloud {
  engine::Ref<engine::Object> View;
  engine::Vec3 Direction{0, 0, 0};
  bool KillEffectPlayed = false;
  engine::Vec3 InitScale{1, 1, 1};
};

}  // namespace game
