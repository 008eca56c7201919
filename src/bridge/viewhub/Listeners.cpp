/*
 * Connects engine callbacks and authored references to an entity's components. The two listeners
 * store their entity and world in EntityInit and add an event component on each reported contact,
 * while the other two classes add their component during EntityInit itself.
 */
#include "bridge/viewhub/Listeners.h"

#include "bridge/viewhub/EntityRef.h"
#include "bridge/viewhub/PhysicsComponents.h"
#include "bridge/viewhub/PositionComponents.h"

namespace bridge {

void CollisionListener::EntityInit(ecs::Entity entity, ecs::World& world, bool) {
  Entity = entity;
  _world = &world;
}

void CollisionListener::OnCollisionEnter(const engine::Collision& collision) {
  // A listener never spawned has nowhere to report; the world would reject the null entity.
  if (!_world || !_world->IsAlive(Entity)) return;
  Collidied& hit = _world->Add<Collidied>(Entity);
  hit.Contact = collision;
  // In LightMode the parent walk is skipped and Other stays null, just as when the hit object has
  // no entity.
  hit.Other = LightMode ? ecs::Entity{} : ResolveEntity(collision.Object.Get());
}

void TriggerListener::EntityInit(ecs::Entity entity, ecs::World& world, bool) {
  Entity = entity;
  _world = &world;
}

void TriggerListener::OnTriggerEnter(engine::Collider& other) {
  // Volumes that enter before EntityInit or after the entity's death are dropped.
  if (!_world || !_world->IsAlive(Entity)) return;
  Triggered& entered = _world->Add<Triggered>(Entity);
  entered.Volume = &other;
  entered.Other = ResolveEntity(&other.GetObject());
}

void RigidbodyRef::EntityInit(ecs::Entity entity, ecs::World& world, bool) {
  world.Add<RigidbodyComponent>(entity).Body = _rb;
}

void RotationRootElement::EntityInit(ecs::Entity entity, ecs::World& world, bool parentOnScene) {
  world.Add<URotationRoot>(entity).RootTransform = _root;
  // The root is already stored in the component, so this element is no longer needed.
  if (parentOnScene) engine::Destroy(this);
}

}  // namespace bridge
