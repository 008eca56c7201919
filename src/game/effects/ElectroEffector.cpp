/*
 * Runs a shock in two phases that share the Conductivable component. A hit lets Shock set
 * AlreadyShocked, start the dance and swap the material; CountDown then uses up ShockTimer,
 * restores the look and removes the component, which ends the effect for that entity.
 */
#include "game/effects/ElectroEffector.h"

#include "engine/anim/Animator.h"
#include "engine/render/RendererComponent.h"
#include "game/interactions/RagdollComponent.h"

namespace game {

void ElectroEffector::Run(ecs::Systems& systems) {
  ecs::World& world = systems.GetWorld();
  for (ecs::Entity e : _hits) {
    Conductivable& target = _hits.Get<Conductivable>(e);
    // A second hit during the shock is ignored; otherwise the shock material would be saved as the
    // default one.
    if (!target.AlreadyShocked) Shock(world, e, target);
  }
  // This filter leaves out entities that still carry ElectroHit, so their timer does not run yet.
  for (ecs::Entity e : _all) {
    Conductivable& target = _all.Get<Conductivable>(e);
    if (target.AlreadyShocked) CountDown(world, e, target);
  }
}

void ElectroEffector::Shock(ecs::World& world, ecs::Entity e, Conductivable& target) {
  target.AlreadyShocked = true;
  if (RagdollComponent* ragdoll = world.TryGet<RagdollComponent>(e)) ragdoll->ElectroDance();
  if (engine::Animator* animator = target.Animator.Get()) animator->SetTrigger(DanceTrigger);
  engine::RendererComponent* renderer = target.Renderer.Get();
  if (target.ShockMaterial && renderer) {
    const auto& materials = renderer->Materials();
    // Has to be read before the swap below. With no materials it stays null, which CountDown
    // checks before restoring.
    target.DefaultMaterial = materials.empty() ? nullptr : materials[0];
    renderer->SetSharedMaterial(target.ShockMaterial);
  }
  if (engine::Object* fx = target.ElectroFx.Get()) fx->SetActive(true);
}

void ElectroEffector::CountDown(ecs::World& world, ecs::Entity e, Conductivable& target) {
  target.ShockTimer -= _time->DeltaTime;
  if (target.ShockTimer > 0) return;
  if (RagdollComponent* ragdoll = world.TryGet<RagdollComponent>(e)) ragdoll->SetMode(true);
  engine::RendererComponent* renderer = target.Renderer.Get();
  if (target.DefaultMaterial && renderer) renderer->SetSharedMaterial(target.DefaultMaterial);
  if (engine::Object* fx = target.ElectroFx.Get()) fx->SetActive(false);
  world.Del<Conductivable>(e);
}

}  // namespace game
