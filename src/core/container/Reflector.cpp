#include "core/container/Reflector.h"

#include <unordered_map>

#include "engine/reflect/TypeRegistry.h"

namespace core {

namespace {

std::unordered_map<std::type_index, Reflector::Fields>& CachedFieldInfos() {
  static std::unordered_map<std::type_index, Reflector::Fields> cache;
  return cache;
}

// Scratch space for a collection, so the cached arrays are allocated at their final size.
Reflector::Fields& ReusableList() {
  static Reflector::Fields list = [] {
    Reflector::Fields l;
    l.reserve(1024);
    return l;
  }();
  return list;
}

const Reflector::Fields& Empty() {
  static const Reflector::Fields none;
  return none;
}

}  // namespace

const Reflector::Fields& Reflector::Collect(std::type_index type,
                                            const std::vector<engine::FieldInfo>& all) {
  auto& cache = CachedFieldInfos();
  if (auto it = cache.find(type); it != cache.end()) return it->second;
  Fields& scratch = ReusableList();
  for (const engine::FieldInfo& field : all)
    if (field.Injectable) scratch.push_back(&field);
  auto [it, inserted] = cache.emplace(type, Fields(scratch.begin(), scratch.end()));
  scratch.clear();
  return it->second;
}

const Reflector::Fields* Reflector::Find(std::type_index type) {
  auto& cache = CachedFieldInfos();
  if (auto it = cache.find(type); it != cache.end()) return &it->second;
  // Misses are not cached: a type may be registered after someone first asked about it.
  const engine::TypeInfo* info = engine::TypeRegistry::Instance().Find(type);
  if (!info || !info->Fields) return nullptr;
  return &Collect(type, *info->Fields);
}

const Reflector::Fields& Reflector::Reflect(std::type_index type) {
  const Fields* fields = Find(type);
  return fields ? *fields : Empty();
}

}  // namespace core
