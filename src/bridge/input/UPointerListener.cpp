/*
 * Stores the entity and world received at initialisation; a press before that, or after the entity
 * has died, is ignored.
 */
#include "bridge/input/UPointerListener.h"

#include "bridge/input/InputComponents.h"

namespace bridge {

void UPointerListener::EntityInit(ecs::Entity entity, ecs::World& world, bool) {
  _entity = entity;
  _world = &world;
}

void UPointerListener::OnPointerDown(const engine::PointerEventData&) {
  if (_world && _world->IsAlive(_entity)) _world->Add<PointerDown>(_entity);
}

}  // namespace bridge
