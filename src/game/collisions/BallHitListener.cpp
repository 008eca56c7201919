#include "game/collisions/BallHitListener.h"

#include "engine/physics/Collider.h"
#include "game/collisions/PhysicsConfig.h"
#include "game/world/HitComponents.h"

namespace game {

void BallHitListener::EntityInit(ecs::Entity entity, ecs::World& world, bool) {
  _entity = entity;
  _world = &world;
}

void BallHitListener::OnTriggerEnter(engine::Collider& other) {
  // Removal waits for the end of the frame; a second ball in the same step must not count.
  if (IsDestroyed() || other.GetObject().Layer() != kBallsLayer) return;
  if (_world && _world->IsAlive(_entity)) _world->Add<BulletHit>(_entity);
  engine::Destroy(this);
}

}  // namespace game
