/*
 * Applies the lasting look of a fire hit, skipping whatever parts the target lacks.
 */
#include "game/effects/BurnEffector.h"

#include "engine/render/RendererComponent.h"
#include "game/interactions/RagdollComponent.h"

namespace game {

void BurnEffector::Run(ecs::Systems& systems) {
  ecs::World& world = systems.GetWorld();
  for (ecs::Entity e : _hits) {
    Burnable& target = _hits.Get<Burnable>(e);
    if (engine::Object* fx = target.FireFx.Get()) fx->SetActive(true);
    engine::RendererComponent* renderer = target.Renderer.Get();
    if (target.BurnedMaterial && renderer) renderer->SetSharedMaterial(target.BurnedMaterial);
    if (RagdollComponent* ragdoll = world.TryGet<RagdollComponent>(e)) ragdoll->SetMode(true);
    // Without Burnable the entity no longer matches the filter, so a later fire hit changes
    // nothing. It goes last because target refers to this component.
    world.Del<Burnable>(e);
  }
}

}  // namespace game
