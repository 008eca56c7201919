/*
 * Turns live objects, components and assets into JSON by walking their registered field
 * descriptions. The Object overload recurses through the children and calls the Behaviour overload
 * for the components; that one and the Asset overload add entries of their own to what Fields
 * returns. Namer supplies the text for references, so a referenced object appears as a name and is
 * not expanded.
 */
#include "engine/assets/Inspect.h"

#include <nlohmann/json.hpp>

#include "engine/assets/Asset.h"
#include "engine/reflect/FieldJson.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

using nlohmann::json;

namespace {

class Namer : public IFieldNamer {
 public:
  std::string NameRef(const Trackable& target) const override {
    if (auto* object = dynamic_cast<const Object*>(&target)) return "@" + object->Name();
    auto* component = dynamic_cast<const Behaviour*>(&target);
    if (!component) return "@?";
    // A component of an unregistered type on "Door" is named "@Door/?".
    const TypeInfo* info = TypeRegistry::Instance().FindFor(target);
    return "@" + component->GetObject().Name() + "/" + (info ? info->Name : "?");
  }
  std::string NameAsset(const Trackable& asset) const override {
    auto* a = dynamic_cast<const Asset*>(&asset);
    return a ? a->Key() : "<asset>";
  }
};

}  // namespace

json InspectValue(const FieldType& type, const void* value) {
  Namer namer;
  return DumpValue(type, value, &namer);
}

namespace {

json Fields(const Trackable& instance) {
  const TypeInfo* info = TypeRegistry::Instance().FindFor(instance);
  // An unregistered type, or one without Self, gives an empty object without "type"; the callers
  // still add their own entries to it.
  if (!info || !info->Self) return json::object();
  Namer namer;
  json out = DumpFields(*info->Fields, info->Self(const_cast<Trackable&>(instance)), &namer);
  // Written after the dump, so it replaces a described field called "type".
  out["type"] = info->Name;
  return out;
}

}  // namespace

json Inspect(const Behaviour& component) {
  json out = Fields(component);
  out["enabled"] = component.Enabled();
  return out;
}

json Inspect(const Asset& asset) {
  json out = Fields(asset);
  out["key"] = asset.Key();
  return out;
}

json Inspect(const Object& object) {
  const Transform& t = object.GetTransform();
  const Vec3 p = t.LocalPosition(), r = t.LocalEulerAngles(), s = t.LocalScale();
  json out = {
      {"name", object.Name()},
      {"layer", object.Layer()},
      {"tag", object.Tag()},
      {"active", object.ActiveSelf()},
      {"transform",
       {{"position", {p.x, p.y, p.z}}, {"rotation", {r.x, r.y, r.z}}, {"scale", {s.x, s.y, s.z}}}},
      {"components", json::array()},
      {"children", json::array()}};
  for (const Behaviour* c : object.GetComponents<Behaviour>())
    out["components"].push_back(Inspect(*c));
  for (const auto& child : object.Children()) out["children"].push_back(Inspect(*child));
  return out;
}

}  // namespace engine
