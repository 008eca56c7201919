#pragma once

#include <vector>

#include "engine/core/Object.h"

namespace engine {
class Animator;
class AudioSource;
class Collider;
class Rigidbody;
}  // namespace engine

namespace game {

// The dummy's two physical modes: standing, carried by its root body and animated, or a ragdoll
// of jointed limbs. Authored as a value on the dummy template and copied onto its entity.
struct RagdollComponent {
  std::vector<engine::Ref<engine::Collider>> Colliders;
  std::vector<engine::Ref<engine::Rigidbody>> Rigidbodies;
  engine::Ref<engine::Animator> Animator;
  // Volumes used only while standing: the body trigger and the volume the dummy stands on.
  std::vector<engine::Ref<engine::Collider>> HitTrigger;
  engine::Ref<engine::Rigidbody> RootRb;
  engine::Ref<engine::Object> RagdollRoot;
  engine::Ref<engine::AudioSource> Audio;
  std::vector<engine::Ref<engine::Object>> NonRagdoolableObjects;

  template <class D>
  static void Describe(D& d) {
    d.Field("Colliders", &RagdollComponent::Colliders);
    d.Field("Rigidbodies", &RagdollComponent::Rigidbodies);
    d.Field("Animator", &RagdollComponent::Animator);
    d.Field("HitTrigger", &RagdollComponent::HitTrigger);
    d.Field("RootRb", &RagdollComponent::RootRb);
    d.Field("RagdollRoot", &RagdollComponent::RagdollRoot);
    d.Field("Audio", &RagdollComponent::Audio);
    d.Field("NonRagdoolableObjects", &RagdollComponent::NonRagdoolableObjects);
  }

  // False: standing; true: limp.
  void SetMode(bool ragdoll);
  // Encased in ice: the limbs hold still and the root body carries the dummy.
  void Freeze();
  // Animated in place with the root held, as the electric shock plays.
  void ElectroDance();

 private:
  struct Pose {
    bool LimbVolumes;
    bool LimbsKinematic;
    bool Animated;
    bool Triggers;
    bool StandingObjects;
    bool RootKinematic;
  };
  void Apply(const Pose& pose);
};

}  // namespace game
