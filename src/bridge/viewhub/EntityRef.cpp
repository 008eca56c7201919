/*
 * Climbs from the object through its parents to the first EntityRef; a null object yields the null
 * entity.
 */
#include "bridge/viewhub/EntityRef.h"

namespace bridge {

ecs::Entity ResolveEntity(const engine::Object* object) {
  for (const engine::Object* o = object; o; o = o->Parent())
    if (auto* ref = o->GetComponent<EntityRef>()) return ref->Entity;
  return ecs::Entity{};
}

}  // namespace bridge
