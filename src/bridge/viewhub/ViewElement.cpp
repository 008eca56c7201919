/*
 * Ties an object to an entity by linking both ways, letting each listed component initialise
 * itself, and then destroying the element. Allocate does this on a fresh copy, so the original
 * element stays available for further copies.
 */
#include "bridge/viewhub/ViewElement.h"

#include "bridge/viewhub/EntityRef.h"
#include "bridge/viewhub/UView.h"
#include "engine/assets/Instantiate.h"

namespace bridge {

void ViewElement::Spawn(ecs::Entity entity, ecs::World& world) {
  // Must come first, so that components can already rely on UView and EntityRef in EntityInit.
  OnSpawn(entity, world);
  // Overrides may append components while spawning, so walk by index.
  for (size_t i = 0; i < _components.size(); ++i)
    if (ViewComponent* c = _components[i].Get()) c->EntityInit(entity, world, true);
  engine::Destroy(this);
}

void ViewElement::Allocate(ecs::Entity entity, ecs::World& world) {
  ViewElement* copy = engine::Instantiate(*this);
  if (copy) copy->Spawn(entity, world);
}

void ViewElement::OnSpawn(ecs::Entity entity, ecs::World& world) {
  engine::Object& object = GetObject();
  EntityRef* ref = object.GetComponent<EntityRef>();
  // An existing EntityRef is reused and pointed at the new entity, leaving a single one for
  // ResolveEntity to find.
  if (!ref) ref = &object.AddComponent<EntityRef>();
  ref->Entity = entity;
  UView& view = world.Add<UView>(entity);
  view.SceneObject = &object;
  view.SceneTransform = &object.GetTransform();
}

}  // namespace bridge
