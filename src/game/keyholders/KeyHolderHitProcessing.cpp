/*
 * Takes a key holder from its hit to its disappearance. ProcessHits drops each newly hit holder,
 * counts its key and gives it a DestroyTag; on later runs DisposeDying waits for the remaining
 * time to reach kDisposeAt, then shrinks the holder away. The KeyHolder component and the tag
 * together mark which stage an entity is in.
 */
#include "game/keyholders/KeyHolderHitProcessing.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/TransformTweens.h"

namespace game {

void KeyHolderHitProcessing::Run(ecs::Systems& systems) {
  ecs::World& world = systems.GetWorld();
  DisposeDying(world);
  // The panels are refreshed after the new total is stored, and only in frames where a holder was
  // hit.
  if (ProcessHits(world) > 0) ShowKeys();
}

void KeyHolderHitProcessing::ShowKeys() {
  if (!_chests) return;
  for (ecs::Entity e : _panels)
    if (IKeyCollectionPanel* panel = _panels.Get<KeyCollectionPanelView>(e).View.Get())
      panel->Show(_chests->CollectedKeys());
}

void KeyHolderHitProcessing::DisposeDying(ecs::World& world) {
  for (ecs::Entity e : _dying) {
    if (_dying.Get<bridge::DestroyTag>(e).DestroyTime > kDisposeAt) continue;
    Dispose(_dying.Get<KeyHolder>(e));
    // Without its KeyHolder the entity leaves this filter, so the puff plays once.
    world.Del<KeyHolder>(e);
  }
}

void KeyHolderHitProcessing::Dispose(KeyHolder& holder) {
  if (engine::Collider* hit = holder.HitCollider.Get()) hit->SetEnabled(false);
  engine::Rigidbody* body = holder.Rb.Get();
  if (!body) return;
  // Stops the fall so that physics does not move the body while it shrinks.
  body->SetKinematic(true);
  engine::Transform& transform = body->GetTransform();
  // The target is relative to the current scale: 2 shrinks to 0.2. The 0.25 s tween is just
  // shorter than the 0.27 s at which disposal begins.
  engine::tween::Scale(transform, transform.LocalScale() * kShrinkTo, kShrinkSeconds);
  if (_poof) _poof->Spawn(transform.Position());
}

int KeyHolderHitProcessing::ProcessHits(ecs::World& world) {
  int collected = 0;
  for (ecs::Entity e : _hit) {
    Drop(_hit.Get<KeyHolder>(e));
    // Applied when the loop ends, so a second hit on this holder in a later frame is ignored.
    world.Add<bridge::DestroyTag>(e).DestroyTime = kLifeAfterHit;
    ++collected;
  }
  // Written once for the whole batch: two holders hit in one frame with 1 key held give 3. Without
  // a progression the holders still fall.
  if (collected > 0 && _chests) _chests->SetCollectedKeys(_chests->CollectedKeys() + collected);
  return collected;
}

void KeyHolderHitProcessing::Drop(KeyHolder& holder) {
  // No longer a trigger, the collider becomes solid, so the falling holder can land on things.
  if (engine::Collider* hit = holder.HitCollider.Get()) hit->SetTrigger(false);
  if (engine::Collider* key = holder.KeyCollider.Get()) key->SetEnabled(false);
  if (engine::Rigidbody* body = holder.Rb.Get()) body->SetKinematic(false);
}

}  // namespace game
