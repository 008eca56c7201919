/*
 * Switches a dummy between fixed physical states. Each public method fills one six-flag Pose in
 * field order and hands it to Apply, which writes the whole set, so the result does not depend on
 * the state before. References that are unset are skipped.
 */
#include "game/interactions/RagdollComponent.h"

#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace game {

void RagdollComponent::SetMode(bool ragdoll) {
  if (ragdoll)
    Apply({true, false, false, false, false, true});
  else
    Apply({false, true, true, true, true, false});
}

// Only LimbsKinematic is true: the limbs stop simulating, while the false RootKinematic leaves the
// root body dynamic, so it can still fall or be pushed.
void RagdollComponent::Freeze() {
  Apply({false, true, false, false, false, false});
}

void RagdollComponent::ElectroDance() {
  Apply({false, true, true, false, true, true});
}

void RagdollComponent::Apply(const Pose& pose) {
  // Volumes come back before the limbs turn dynamic, so no limb starts a step without mass.
  for (const auto& collider : Colliders)
    if (engine::Collider* c = collider.Get()) c->SetEnabled(pose.LimbVolumes);
  for (const auto& body : Rigidbodies)
    if (engine::Rigidbody* rb = body.Get()) rb->SetKinematic(pose.LimbsKinematic);
  if (engine::Animator* animator = Animator.Get()) animator->SetEnabled(pose.Animated);
  for (const auto& trigger : HitTrigger)
    if (engine::Collider* c = trigger.Get()) c->SetEnabled(pose.Triggers);
  for (const auto& object : NonRagdoolableObjects)
    if (engine::Object* o = object.Get()) o->SetActive(pose.StandingObjects);
  if (engine::Rigidbody* root = RootRb.Get()) root->SetKinematic(pose.RootKinematic);
}

}  // namespace game
