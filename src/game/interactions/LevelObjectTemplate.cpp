/*
 * Gives a spawned block the components that other systems filter on: Block for charring and
 * rewards, TrackFallOff for the lower border.
 */
#include "game/interactions/LevelObjectTemplate.h"

#include "game/world/LevelObjectComponents.h"

namespace game {

void LevelObjectTemplate::OnSpawn(ecs::Entity entity, ecs::World& world) {
  ViewElement::OnSpawn(entity, world);
  world.Add<Block>(entity).MeshRenderer = meshRenderer;
  world.Add<TrackFallOff>(entity);
  // Without an InitialPoint, DisplacementDestructor passes the block over, though it can still
  // fall off.
  if (dontTrackPosition) return;
  const engine::Transform& transform = GetTransform();
  InitialPoint& start = world.Add<InitialPoint>(entity);
  start.Point = transform.Position();
  start.Scale = transform.LocalScale();
}

}  // namespace game
