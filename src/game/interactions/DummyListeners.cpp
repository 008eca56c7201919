/*
 * Turns trigger contacts on a dummy's body or head into a DestroyTag on its entity. Each listener
 * ignores contacts until Bind or EntityInit has given it an entity and world, and once that entity
 * is dead. Both check for an existing tag, so the first hit sets the destroy time.
 */
#include "game/interactions/DummyListeners.h"

#include "bridge/time/DestroyTag.h"
#include "game/collisions/PhysicsConfig.h"

namespace game {

void DummyHItListener::Bind(ecs::Entity entity, ecs::World& world) {
  Entity = entity;
  _world = &world;
}

void DummyHItListener::OnTriggerEnter(engine::Collider& other) {
  if (!_world || !_world->IsAlive(Entity)) return;
  if (other.GetObject().Layer() != kBallsLayer) return;
  if (_world->Has<bridge::DestroyTag>(Entity)) return;
  _world->Add<bridge::DestroyTag>(Entity).DestroyTime = DestroyTime;
}

void DummyHeadTrigger::EntityInit(ecs::Entity e, ecs::World& world, bool) {
  entity = e;
  _world = &world;
}

void DummyHeadTrigger::OnTriggerEnter(engine::Collider& other) {
  if (!_world || !_world->IsAlive(entity)) return;
  // The body listener or another system may have tagged the dummy already; the head trigger then
  // just switches itself off.
  if (_world->Has<bridge::DestroyTag>(entity)) {
    GetObject().SetActive(false);
    return;
  }
  const int layer = other.GetObject().Layer();
  // Unlike the body, the head also reacts to level objects, so a falling block can kill.
  if (layer != kLevelObjectLayer && layer != kBallsLayer) return;
  _world->Add<bridge::DestroyTag>(entity).DestroyTime = DestroyTime;
  GetObject().SetActive(false);
}

}  // namespace game
