/*
 * Frees the bodies of zones struck by a ball's ray, then deletes the zone's entity so it cannot be
 * released again.
 */
#include "game/interactions/HitZoneActivator.h"

#include "engine/physics/Rigidbody.h"

namespace game {

void Activate(HitZone& zone) {
  for (const auto& target : zone.Targets)
    if (engine::Rigidbody* rb = target.Get()) rb->SetKinematic(false);
}

void HitZoneActivator::Run(ecs::Systems& systems) {
  ecs::World& world = systems.GetWorld();
  for (ecs::Entity e : _hit) {
    // Must come before the deletion, since the target list belongs to the entity's HitZone.
    Activate(_hit.Get<HitZone>(e));
    world.DelEntity(e);
  }
}

}  // namespace game
