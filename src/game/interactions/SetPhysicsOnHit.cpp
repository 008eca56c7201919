/*
 * Holds a zone's bodies still and wires up the hit listener. Collect fills _targets from the box
 * volume; OnSpawn makes those bodies kinematic and hands the same list to the HitZone component
 * and the listener, so the list must be complete before spawning.
 */
#include "game/interactions/SetPhysicsOnHit.h"

#include "engine/physics/Collider.h"
#include "game/interactions/HItZoneListener.h"
#include "game/world/LevelObjectComponents.h"

namespace game {

void SetPhysicsOnHit::OnSpawn(ecs::Entity entity, ecs::World& world) {
  ViewElement::OnSpawn(entity, world);
  for (const auto& target : _targets)
    if (engine::Rigidbody* rb = target.Get()) rb->SetKinematic(true);
  world.Add<HitZone>(entity).Targets = _targets;
  auto& listener = GetObject().AddComponent<HItZoneListener>();
  listener.Targets = _targets;
  if (SetPhysicsOnHit* dependent = _dependentSetPhysicsOnHit.Get())
    listener._dependentObject = &dependent->GetObject();
}

void SetPhysicsOnHit::Collect() {
  _targets.clear();
  engine::Transform* root = TargetsRoot.Get();
  auto* volume = GetObject().GetComponent<engine::BoxCollider>();
  if (!root || !volume) return;
  const engine::Bounds bounds = volume->Bounds();
  // A body counts by its position alone, so one that merely overlaps the box is left out.
  for (engine::Rigidbody* rb : root->GetObject().GetComponentsInChildren<engine::Rigidbody>(true))
    if (bounds.Contains(rb->GetTransform().Position())) _targets.emplace_back(rb);
}

}  // namespace game
