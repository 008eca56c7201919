/*
 * Spawning gives the entity its movement tag and a KeyHolder filled with the template's
 * references, then puts a ball listener on the body's object, not on the pivot. Without a body the
 * entity still exists, but it gets no listener.
 */
#include "game/keyholders/RadialKeyHolder.h"

#include "engine/core/Log.h"
#include "game/collisions/BallHitListener.h"
#include "game/world/LevelObjectComponents.h"

namespace game {

void RadialKeyHolder::OnSpawn(ecs::Entity entity, ecs::World& world) {
  ViewElement::OnSpawn(entity, world);
  world.Add<RadialHolderMovement>(entity);
  KeyHolder& holder = world.Add<KeyHolder>(entity);
  holder.Rb = Rb;
  holder.HitCollider = HitCollider;
  holder.KeyCollider = KeyCollider;
  engine::Rigidbody* body = Rb.Get();
  if (!body) {
    engine::Log::Warning("RadialKeyHolder: '" + GetObject().Name() +
                         "' has no Rb; the holder cannot be hit");
    return;
  }
  // Appended so the spawn that is running initialises it with this entity.
  _components.emplace_back(&body->GetObject().AddComponent<BallHitListener>());
}

}  // namespace game
