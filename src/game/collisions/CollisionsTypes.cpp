/*
 * Registers the physics config as an asset and the hit listener as a component, each under its
 * class name.
 */
#include "game/collisions/CollisionsTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/collisions/BallHitListener.h"
#include "game/collisions/PhysicsConfig.h"

namespace game {

void RegisterCollisionsTypes(engine::TypeRegistry& r) {
  r.Asset<PhysicsConfig>("PhysicsConfig");
  r.Component<BallHitListener>("BallHitListener");
}

}  // namespace game
