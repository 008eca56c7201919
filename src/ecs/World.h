#pragma once

#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

#include "ecs/Entity.h"
#include "ecs/FilterView.h"
#include "ecs/Pool.h"
#include "ecs/TypeName.h"

namespace ecs {

namespace detail {

template <class List>
struct ListPools;

template <template <class...> class List, class... Ts>
struct ListPools<List<Ts...>> {
  static std::vector<PoolBase*> Collect(World& world);
  static constexpr size_t kSize = sizeof...(Ts);
  template <class T>
  static constexpr bool kContains = (std::is_same_v<T, Ts> || ...);
};

template <class IncT, class ExcT>
struct FilterCheck;

template <class... Is, class... Es>
struct FilterCheck<Inc<Is...>, Exc<Es...>> {
  static_assert(sizeof...(Is) > 0, "a filter includes at least one component type");
  static_assert(!(ListPools<Inc<Is...>>::template kContains<Es> || ...),
                "a filter cannot include and exclude the same component type");
  static constexpr bool kValid = true;
};

}  // namespace detail

// Entities, their components in sparse-set pools, and the cached filters over them. Index 0 is
// never handed out, so any handle with index 0 (the null entity included) reads not alive.
// Destroying the world destroys every live entity first, so reset hooks see every removal.
class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  Entity NewEntity();
  // Makes room for `entities` more entities in the entity table, the pools and the filters
  // that exist, so a bulk spawn (a level load) does not grow them as it goes.
  void Reserve(int entities);
  // While one lives, storage that grows keeps its old block (as during a filter loop), so a
  // reference taken earlier in the same pass stays safe to touch. A systems run holds one.
  class StorageHold {
   public:
    explicit StorageHold(World& world) : _world(&world) { ++world._iterations; }
    StorageHold(const StorageHold&) = delete;
    StorageHold& operator=(const StorageHold&) = delete;
    ~StorageHold() { _world->EndIteration(); }

   private:
    World* _world;
  };
  bool IsAlive(Entity e) const { return detail::IsAlive(_entities, e); }
  // Removes the components last-added first, then frees the handle.
  void DelEntity(Entity e);
  int ComponentCount(Entity e) const { return IsAlive(e) ? _entities[e.Index].Count : 0; }
  int EntityCount() const { return _alive; }
  // For tools that look inside a running world: every index ever handed out, the live entity
  // at one (null when free), and the pools by component id (null where a world has none).
  uint32_t EntitySlots() const { return static_cast<uint32_t>(_entities.size()); }
  Entity EntityAt(uint32_t index) const {
    const Entity e{index, index < _entities.size() ? _entities[index].Gen : 0};
    return IsAlive(e) ? e : Entity{};
  }
  const std::vector<std::unique_ptr<PoolBase>>& Pools() const { return _pools; }

  template <class T>
  T& Add(Entity e) {
    return GetPool<T>().Add(e);
  }
  template <class T>
  T& Get(Entity e) {
    return GetPool<T>().Get(e);
  }
  template <class T>
  T* TryGet(Entity e) {
    return GetPool<T>().TryGet(e);
  }
  template <class T>
  bool Has(Entity e) const {
    const PoolBase* pool = FindPool(detail::ComponentId<T>());
    return pool && pool->Has(e);
  }
  // Removes T; an entity left with no components is destroyed.
  template <class T>
  void Del(Entity e) {
    GetPool<T>().Del(e);
  }
  // Removes T from every entity that has it.
  template <class T>
  void DelAll() {
    RemoveAll(GetPool<T>());
  }

  // Reports the misses noted since the last report (a group does when it finishes running,
  // the world when it goes); see Pool::Get.
  void ReportMisses() {
    if (_missesPending) ReportNotedMisses();
  }

  template <class T>
  Pool<T>& GetPool() {
    PoolBase* pool = FindPool(detail::ComponentId<T>());
    return static_cast<Pool<T>&>(pool ? *pool : CreatePool<T>());
  }

  template <class IncT, class ExcT = Exc<>>
  FilterView& Filter() {
    static_assert(detail::FilterCheck<IncT, ExcT>::kValid);
    const uint32_t id = detail::FilterTypeId<IncT, ExcT>();
    if (id < _filterByType.size() && _filterByType[id]) return *_filterByType[id];
    return FindOrCreateFilter(id, detail::ListPools<IncT>::Collect(*this),
                              detail::ListPools<ExcT>::Collect(*this));
  }

 private:
  friend class PoolBase;
  friend class FilterView;

  PoolBase* FindPool(uint16_t id) const { return id < _pools.size() ? _pools[id].get() : nullptr; }
  template <class T>
  PoolBase& CreatePool() {
    const uint16_t id = detail::ComponentId<T>();
    return InstallPool(std::make_unique<Pool<T>>(*this, _entities, _pools, id));
  }
  PoolBase& InstallPool(std::unique_ptr<PoolBase> pool);
  FilterView& FindOrCreateFilter(uint32_t typeId, std::vector<PoolBase*> inc,
                                 std::vector<PoolBase*> exc);

  void RemoveAll(PoolBase& pool);
  void EndIteration() {
    if (--_iterations == 0 && !_retiring.empty()) FreeRetired();
  }
  void FreeRetired();
  void FreeEntity(uint32_t index);
  void ReportNotedMisses();

  detail::EntityTable _entities;
  detail::PodArray<uint32_t> _freeEntities;
  int _alive = 0;
  std::vector<std::unique_ptr<PoolBase>> _pools;
  std::vector<std::unique_ptr<FilterView>> _filters;
  std::vector<FilterView*> _filterByType;
  bool _missesPending = false;
  // Loops over any filter now running, and the pools keeping storage for them meanwhile.
  int _iterations = 0;
  std::vector<PoolBase*> _retiring;
};

template <template <class...> class List, class... Ts>
std::vector<PoolBase*> detail::ListPools<List<Ts...>>::Collect(World& world) {
  return {&world.GetPool<Ts>()...};
}

}  // namespace ecs
