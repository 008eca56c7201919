#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "ecs/Entity.h"
#include "ecs/Memory.h"
#include "ecs/PodArray.h"
#include "ecs/Report.h"
#include "ecs/TypeName.h"

namespace ecs {

class World;
class FilterView;

namespace detail {

// Per-entity bookkeeping. The generation is odd while the entity lives and even while its index
// is free. Last is the id of the most recently added component; the pools link the entity's
// components to each other in the order they were added.
struct EntityData {
  uint32_t Gen = 0;
  uint16_t Count = 0;
  uint16_t Last = kNoType;
};

using EntityTable = PodArray<EntityData>;

inline bool IsAlive(const EntityTable& table, Entity e) {
  return (e.Gen & 1) != 0 && e.Index < table.size() && table[e.Index].Gen == e.Gen;
}

template <class T>
concept HasAutoReset = requires(T& component) {
  T::AutoReset(component);
};

}  // namespace detail

// The type-independent half of a component pool: a bit per entity index for its owners, plus
// the links that keep each entity's components in the order they were added. There is no list
// of owners: a million entities with a component cost 2.25 bytes each beside the component.
class PoolBase {
 public:
  virtual ~PoolBase();
  PoolBase(const PoolBase&) = delete;
  PoolBase& operator=(const PoolBase&) = delete;

  uint16_t Id() const { return _id; }
  int Count() const { return static_cast<int>(_count); }
  bool Has(Entity e) const { return detail::IsAlive(*_entities, e) && HasIndex(e.Index); }
  bool HasIndex(uint32_t index) const {
    const size_t word = index >> 6;
    return word < _owned.size() && ((_owned[word] >> (index & 63)) & 1) != 0;
  }
  // Removes the component; the entity goes when it was its last one.
  void Del(Entity e);
  World& GetWorld() const { return *_world; }
  // Whether a Get of a missing component was noted (the first one per pool is, and reported).
  bool MissNoted() const { return _missNoted; }
  // Reports the noted miss once; true when it did.
  bool ReportMiss();
  // For tools that look inside a running world.
  const std::type_info& Type() const { return *_type; }
  virtual void* RawGet(Entity e) = 0;

 protected:
  PoolBase(World& world, detail::EntityTable& entities,
           std::vector<std::unique_ptr<PoolBase>>& pools, uint16_t id, const std::type_info& type);

  bool HasLive(Entity e) const { return detail::IsAlive(*_entities, e) && HasIndex(e.Index); }
  // A Get of a component the entity lacks. The first one is only noted: a call here would cost
  // the loops that read components their hoisted loads. The world reports it when the running
  // group finishes. Where asserts are on it is reported at once and stops the program.
  void NoteMiss(Entity e) {
    if constexpr (kMisuseIsFatal) MissFatal(e);
    if (_missNoted) return;
    _missNoted = true;
    _missedIndex = e.Index;
    _missedGen = e.Gen;
    *_missesPending = true;
  }
  [[noreturn, gnu::cold]] void MissFatal(Entity e) const;
  std::string MissLine(Entity e) const;
  // Makes the entity an owner; returns true when its slot was never owned before.
  bool Claim(uint32_t index) {
    if (index >= _prev.size()) Grow(index);
    const uint64_t bit = uint64_t{1} << (index & 63);
    _owned[index >> 6] |= bit;
    uint64_t& claimed = _claimed[index >> 6];
    const bool fresh = (claimed & bit) == 0;
    claimed |= bit;
    ++_count;
    return fresh;
  }
  // Calls `f(index)` for every owner, in index order.
  template <class F>
  void ForEachOwner(F&& f) const {
    for (size_t word = 0; word < _owned.size(); ++word)
      for (uint64_t bits = _owned[word]; bits != 0; bits &= bits - 1)
        f(static_cast<uint32_t>(word * 64 + static_cast<size_t>(std::countr_zero(bits))));
  }
  // Appends the component to the entity's list and tells the filters.
  void Attach(uint32_t index);
  // Takes the component away (the entity too when asked and it was the last), resetting it.
  void Remove(uint32_t index, bool destroyIfEmpty);
  const detail::EntityTable& Entities() const { return *_entities; }
  // Whether a loop over any filter of the world runs: it may hold a reference into storage.
  bool WorldIterating() const;
  // Asks the world to call FreeRetired once no loop runs.
  void RetireLater();
  // Makes room for entity indices below `count`.
  void ReserveIndices(uint32_t count);

  virtual void ResetSlot(uint32_t index) = 0;
  virtual void ReserveStorage(uint32_t count) = 0;
  virtual void FreeRetired() = 0;

 private:
  friend class World;
  friend class FilterView;

  void Grow(uint32_t index);
  void Unlink(detail::EntityData& data, uint32_t index);
  void NotifyFilters(uint32_t index, bool added);

  World* _world;
  detail::EntityTable* _entities;
  std::vector<std::unique_ptr<PoolBase>>* _pools;
  uint16_t _id;
  // One bit per entity index, set while it owns the component.
  detail::PodArray<uint64_t> _owned;
  // One bit per entity index, set once it has owned the component: its slot was reset since.
  detail::PodArray<uint64_t> _claimed;
  // Per entity index: the component id added to the entity just before this one. Only the
  // backward direction is kept, so adding touches no other pool; removing anything but the
  // newest component walks back from the newest.
  // Its size is the room for entity indices.
  detail::PodArray<uint16_t> _prev;
  uint32_t _count = 0;
  std::vector<FilterView*> _incFilters;
  std::vector<FilterView*> _excFilters;
  // The noted miss's handle, in two fields apart: an 8-byte store of it made loops that read
  // components load each handle into a vector register.
  uint32_t _missedIndex = 0;
  const std::type_info* _type;
  bool* _missesPending;
  bool _missNoted = false;
  bool _missLogged = false;
  uint32_t _missedGen = 0;
};

inline void PoolBase::Attach(uint32_t index) {
  detail::EntityData& data = (*_entities)[index];
  _prev[index] = data.Last;
  data.Last = _id;
  ++data.Count;
  if (!_incFilters.empty() || !_excFilters.empty()) NotifyFilters(index, true);
}

// Storage of one component type in one array addressed by entity index, so reading a
// component is a single indexed load. Slots are constructed when an entity index first uses
// them. The array grows by doubling; a trivially copyable type grows with realloc (in place or
// remapped, without a copy), others move to the new array. The old array is freed at once
// unless a loop over some filter or a systems run is under way, which may hold a reference
// into it: then it is kept, its elements moved from, until the last of them ends. Take references
// again after adding this type. A world's Reserve makes room for a bulk spawn up front. A component
// type may declare `static void AutoReset(T&)`: it then runs on every removal and the first time an
// entity index uses its slot, and a re-added component starts from what it left; otherwise a
// removed component is value-initialised. Asking for a component an entity does not have is misuse:
// release builds return a scratch value and report the first miss (see NoteMiss), debug and
// sanitizer builds stop there.
template <class T>
class Pool final : public PoolBase {
 public:
  Pool(World& world, detail::EntityTable& entities, std::vector<std::unique_ptr<PoolBase>>& pools,
       uint16_t id)
      : PoolBase(world, entities, pools, id, typeid(T)) {}
  ~Pool() override;

  // Returns the existing component if the entity has one.
  T& Add(Entity e);
  T& Get(Entity e) { return HasLive(e) ? _data[e.Index] : Missed(e); }
  T* TryGet(Entity e) { return HasLive(e) ? &_data[e.Index] : nullptr; }
  void* RawGet(Entity e) override { return TryGet(e); }
  // For entities known alive (taken from a filter): skips the generation check.
  T& GetFast(Entity e) { return HasIndex(e.Index) ? _data[e.Index] : MissedAt(e.Index); }

 private:
  static constexpr bool kRelocatable =
      std::is_trivially_copyable_v<T> && alignof(T) <= alignof(std::max_align_t);

  struct Retired {
    T* Data;
    uint32_t Capacity;
    uint32_t Constructed;
  };

  T& Scratch();
  // The miss path; Get and GetFast stay a single select, which keeps loops over them tight.
  T& Missed(Entity e) {
    NoteMiss(e);
    return Scratch();
  }
  // A filter's entity is alive, so its generation is the slot's: the hot path reads the index
  // alone.
  T& MissedAt(uint32_t index) { return Missed(Entity{index, Entities()[index].Gen}); }
  void GrowStorage(uint32_t index) {
    ReserveStorage(std::max<uint32_t>({index + 1, _capacity * 2, 64}));
  }
  void ReserveStorage(uint32_t capacity) override;
  void ConstructThrough(uint32_t index);
  void ResetSlot(uint32_t index) override;
  void FreeRetired() override;
  static T* Allocate(uint32_t capacity);
  static void Release(T* data, uint32_t capacity, uint32_t constructed);

  T* _data = nullptr;
  uint32_t _capacity = 0;
  // Slots below this are constructed.
  uint32_t _constructed = 0;
  std::vector<Retired> _retired;
  T _scratch{};
};

template <class T>
Pool<T>::~Pool() {
  FreeRetired();
  Release(_data, _capacity, _constructed);
}

template <class T>
T& Pool<T>::Add(Entity e) {
  if (!detail::IsAlive(Entities(), e)) return Scratch();
  if (HasIndex(e.Index)) return _data[e.Index];
  if (e.Index >= _capacity) GrowStorage(e.Index);
  if (e.Index >= _constructed) ConstructThrough(e.Index);
  const bool fresh = Claim(e.Index);
  if constexpr (detail::HasAutoReset<T>) {
    if (fresh) T::AutoReset(_data[e.Index]);
  }
  Attach(e.Index);
  return _data[e.Index];
}

template <class T>
T& Pool<T>::Scratch() {
  std::destroy_at(&_scratch);
  std::construct_at(&_scratch);
  return _scratch;
}

template <class T>
T* Pool<T>::Allocate(uint32_t capacity) {
  if constexpr (kRelocatable) {
    return static_cast<T*>(detail::NewBlock(size_t{capacity} * sizeof(T)));
  } else {
    return static_cast<T*>(
        ::operator new (size_t{capacity} * sizeof(T), std::align_val_t(alignof(T))));
  }
}

template <class T>
void Pool<T>::Release(T* data, uint32_t capacity, uint32_t constructed) {
  if (!data) return;
  std::destroy_n(data, constructed);
  if constexpr (kRelocatable)
    detail::FreeBlock(data, size_t{capacity} * sizeof(T));
  else
    ::operator delete(data, std::align_val_t(alignof(T)));
}

template <class T>
void Pool<T>::ReserveStorage(uint32_t capacity) {
  if (capacity <= _capacity) return;
  ReserveIndices(capacity);
  const bool held = WorldIterating();
  if constexpr (kRelocatable) {
    if (!held) {
      _data = static_cast<T*>(
          detail::GrowBlock(_data, size_t{_capacity} * sizeof(T), size_t{capacity} * sizeof(T)));
      _capacity = capacity;
      return;
    }
  }
  T* grown = Allocate(capacity);
  for (uint32_t i = 0; i < _constructed; ++i) std::construct_at(grown + i, std::move(_data[i]));
  if (held && _data) {
    _retired.push_back({_data, _capacity, _constructed});
    RetireLater();
  } else {
    Release(_data, _capacity, _constructed);
  }
  _data = grown;
  _capacity = capacity;
}

template <class T>
void Pool<T>::ConstructThrough(uint32_t index) {
  for (; _constructed <= index; ++_constructed) std::construct_at(_data + _constructed);
}

template <class T>
void Pool<T>::FreeRetired() {
  for (const Retired& r : _retired) Release(r.Data, r.Capacity, r.Constructed);
  _retired.clear();
}

template <class T>
void Pool<T>::ResetSlot(uint32_t index) {
  T& component = _data[index];
  if constexpr (detail::HasAutoReset<T>) {
    T::AutoReset(component);
  } else {
    std::destroy_at(&component);
    std::construct_at(&component);
  }
}

}  // namespace ecs
