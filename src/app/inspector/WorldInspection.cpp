/*
 * Turns the entity world, engine components and the system tree into plain lists for display, and
 * moves field values to and from JSON text. A ComponentView points at the live component and
 * copies none of its data, so EditField changes the game itself.
 */
#include "app/inspector/WorldInspection.h"

#include <nlohmann/json.hpp>
#include <typeindex>

#include "engine/assets/Inspect.h"
#include "engine/reflect/FieldJson.h"

namespace app::inspection {

std::vector<ecs::Entity> Entities(const ecs::World& world) {
  std::vector<ecs::Entity> out;
  // Slots start at 1, and empty ones come back as null entities and are skipped.
  for (uint32_t i = 1; i < world.EntitySlots(); ++i)
    if (ecs::Entity e = world.EntityAt(i); !e.IsNull()) out.push_back(e);
  return out;
}

std::vector<ComponentView> Components(const ecs::World& world, ecs::Entity entity) {
  std::vector<ComponentView> out;
  for (const auto& pool : world.Pools()) {
    if (!pool || !pool->Has(entity)) continue;
    ComponentView view;
    view.Name = ecs::detail::ShortTypeName(pool->Type());
    // May be null for an unregistered type; the component is still listed, by name only.
    view.Info = engine::TypeRegistry::Instance().Find(std::type_index(pool->Type()));
    view.Data = pool->RawGet(entity);
    out.push_back(std::move(view));
  }
  return out;
}

ComponentView Describe(engine::Behaviour& component) {
  ComponentView view;
  view.Info = engine::TypeRegistry::Instance().FindFor(component);
  // typeid on the reference gives the object's actual class, so an unregistered component still
  // gets a useful name.
  view.Name = view.Info ? view.Info->Name : ecs::detail::ShortTypeName(typeid(component));
  view.Data = view.Info && view.Info->Self ? view.Info->Self(component) : nullptr;
  return view;
}

std::string FieldText(const engine::FieldInfo& field, const void* owner) {
  return engine::InspectValue(*field.Type, field.Address(owner)).dump();
}

bool EditField(const engine::FieldInfo& field, void* owner, std::string_view text,
               std::string& error) {
  // With exceptions off, bad input yields a discarded value. Strings need their quotes: ball is
  // "not JSON", "ball" is.
  const nlohmann::json value = nlohmann::json::parse(text, nullptr, false);
  if (value.is_discarded()) {
    error = "not JSON";
    return false;
  }
  engine::ReadError readError;
  if (engine::ReadValue(*field.Type, field.Address(owner), value, "/" + field.Name, nullptr,
                        readError))
    return true;
  error = "expected " + readError.Expected;
  return false;
}

namespace {

// A group's row comes before its members: A, G(B), C gives depths 0, 0, 1, 0. The group holds the
// run times, by member index.
void AddRows(const ecs::Systems& group, int depth, std::vector<SystemRow>& out) {
  const auto& members = group.Members();
  for (size_t i = 0; i < members.size(); ++i) {
    const auto* nested = dynamic_cast<const ecs::Systems*>(members[i]);
    out.push_back(
        {members[i]->Name(), depth, nested != nullptr, members[i]->IsActive(), group.LastRunNs(i)});
    if (nested) AddRows(*nested, depth + 1, out);
  }
}

}  // namespace

std::vector<SystemRow> SystemRows(const ecs::Systems& root) {
  std::vector<SystemRow> out;
  AddRows(root, 0, out);
  return out;
}

}  // namespace app::inspection
