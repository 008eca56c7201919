/*
 * Stores registered types and looks them up by name, C++ type or file kind. The name map owns each
 * TypeInfo and the type map points into it, so entries must not be removed from one alone. Lookups
 * that find nothing return null.
 */
#include "engine/reflect/TypeRegistry.h"

#include "engine/core/Log.h"

namespace engine {

const FieldInfo* TypeInfo::FindField(std::string_view name) const {
  if (!Fields) return nullptr;
  for (const FieldInfo& f : *Fields)
    if (f.Name == name) return &f;
  return nullptr;
}

TypeRegistry& TypeRegistry::Instance() {
  static TypeRegistry registry;
  return registry;
}

const std::vector<FieldInfo>& TypeRegistry::NoFields() {
  static const std::vector<FieldInfo> none;
  return none;
}

TypeInfo& TypeRegistry::Add(TypeInfo info) {
  if (auto it = _byName.find(info.Name); it != _byName.end()) {
    if (it->second->Type != info.Type)
      Log::Error("TypeRegistry: type name '" + info.Name + "' is already taken by another type");
    return *it->second;
  }
  auto owned = std::make_unique<TypeInfo>(std::move(info));
  TypeInfo& ref = *owned;
  // A type registered under two names is found by type under its first name.
  _byType.try_emplace(ref.Type, &ref);
  // Moving the unique_ptr leaves the TypeInfo at its heap address, so `ref` and the pointer
  // already in _byType stay valid.
  _byName.emplace(ref.Name, std::move(owned));
  return ref;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
  auto it = _byName.find(name);
  return it == _byName.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
  auto it = _byType.find(type);
  return it == _byType.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::FindByFileKind(std::string_view kind) const {
  // Types registered without a file kind hold an empty string, which an empty `kind` would match.
  if (kind.empty()) return nullptr;
  for (const auto& [name, info] : _byName)
    if (info->FileKind == kind) return info.get();
  return nullptr;
}

const TypeInfo* TypeRegistry::FindFor(const Trackable& instance) const {
  // The match is exact: an instance of an unregistered subclass gives null even if its base is
  // registered.
  return Find(std::type_index(typeid(instance)));
}

std::vector<const TypeInfo*> TypeRegistry::All() const {
  std::vector<const TypeInfo*> out;
  out.reserve(_byName.size());
  for (const auto& [name, info] : _byName) out.push_back(info.get());
  return out;
}

}  // namespace engine
