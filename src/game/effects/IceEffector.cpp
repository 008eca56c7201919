/*
 * Shows the ice block and effect on a target hit by ice and freezes its ragdoll, if it has one.
 */
#include "game/effects/IceEffector.h"

#include "game/interactions/RagdollComponent.h"

namespace game {

void IceEffector::Run(ecs::Systems& systems) {
  ecs::World& world = systems.GetWorld();
  for (ecs::Entity e : _hits) {
    Freezable& target = _hits.Get<Freezable>(e);
    if (engine::Object* block = target.IceBlock.Get()) block->SetActive(true);
    if (engine::Object* fx = target.IceFx.Get()) fx->SetActive(true);
    if (RagdollComponent* ragdoll = world.TryGet<RagdollComponent>(e)) ragdoll->Freeze();
    // Removed last, as target refers to it; later ice hits then no longer match.
    world.Del<Freezable>(e);
  }
}

}  // namespace game
