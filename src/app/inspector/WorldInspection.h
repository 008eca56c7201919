#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ecs/Ecs.h"
#include "engine/reflect/TypeRegistry.h"

namespace app::inspection {

// One component of an entity: its name, its described fields (null when its type is not
// registered) and where it lives.
struct ComponentView {
  std::string Name;
  const engine::TypeInfo* Info = nullptr;
  void* Data = nullptr;
};

// The live entities of `world` in index order.
std::vector<ecs::Entity> Entities(const ecs::World& world);
// The components of a live entity, in pool (component id) order.
std::vector<ComponentView> Components(const ecs::World& world, ecs::Entity entity);
// The described fields of a live engine component, at the address they are read from.
ComponentView Describe(engine::Behaviour& component);

// A field's value as one line of JSON, the text the inspector edits.
std::string FieldText(const engine::FieldInfo& field, const void* owner);
// Reads `text` (JSON) into the field; false with a reason when it is not JSON or does not fit.
bool EditField(const engine::FieldInfo& field, void* owner, std::string_view text,
               std::string& error);

// A system of the main group's tree, flattened depth first with its nesting and last run time.
struct SystemRow {
  std::string Name;
  int Depth = 0;
  bool Group = false;
  bool Active = true;
  std::int64_t RunNs = 0;
};
std::vector<SystemRow> SystemRows(const ecs::Systems& root);

}  // namespace app::inspection
