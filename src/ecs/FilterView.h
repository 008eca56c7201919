#pragma once

#include <cstdint>
#include <vector>

#include "ecs/Entity.h"
#include "ecs/PodArray.h"
#include "ecs/Pool.h"

namespace ecs {

// Type lists naming a filter's included and excluded component types.
template <class... Ts>
struct Inc {};
template <class... Ts>
struct Exc {};

// The live set of entities that have every included component and none of the excluded ones,
// cached by its world and updated as components come and go. Members are visited in the order
// they joined. While any iteration of the filter is running, changes of membership are queued
// and applied when the last running iteration ends, so a loop sees exactly the members it
// started with, and Count() holds still meanwhile.
class FilterView {
 public:
  struct Sentinel {};

  class Iterator {
   public:
    explicit Iterator(FilterView& view);
    Iterator(const Iterator& other);
    Iterator(Iterator&& other) noexcept;
    Iterator& operator=(const Iterator&) = delete;
    ~Iterator();

    Entity operator*() const { return *_current; }
    Iterator& operator++() {
      ++_current;
      return *this;
    }
    bool operator==(Sentinel) const { return _current == _end; }

   private:
    FilterView* _view;
    const Entity* _current;
    const Entity* _end;
  };

  FilterView(const FilterView&) = delete;
  FilterView& operator=(const FilterView&) = delete;
  ~FilterView();

  Iterator begin() { return Iterator(*this); }
  Sentinel end() const { return {}; }
  int Count() const { return static_cast<int>(_dense.size()) - _holes; }
  bool IsEmpty() const { return Count() == 0; }
  // The earliest member, or the null entity.
  Entity First() const { return _head < _dense.size() ? _dense[_head] : Entity{}; }
  bool Contains(Entity e) const;
  World& GetWorld() const { return *_world; }

 private:
  friend class World;
  friend class PoolBase;

  FilterView(World& world, const detail::EntityTable& entities, std::vector<PoolBase*> inc,
             std::vector<PoolBase*> exc);

  bool SameKey(const std::vector<uint16_t>& inc, const std::vector<uint16_t>& exc) const {
    return inc == _incIds && exc == _excIds;
  }
  // `settled` is a pool whose answer the caller already knows to be the right one.
  bool Matches(uint32_t index, const PoolBase* settled = nullptr) const {
    for (const PoolBase* pool : _inc) {
      if (pool != settled && !pool->HasIndex(index)) return false;
    }
    for (const PoolBase* pool : _exc) {
      if (pool != settled && pool->HasIndex(index)) return false;
    }
    return true;
  }
  bool HasIndex(uint32_t index) const { return index < _sparse.size() && _sparse[index] != 0; }

  // Called after a component of an included or excluded type came or went. Outside iteration
  // membership is exact, so an entity that just gained an included type or lost an excluded
  // one cannot be a member yet, and only the other types need checking.
  void OnIncluded(const PoolBase& pool, uint32_t index, bool added) {
    if (_locks > 0) {
      _pending.push_back(index);
    } else if (added) {
      if (Matches(index, &pool)) Insert(index);
    } else if (HasIndex(index)) {
      Erase(index);
    }
  }
  void OnExcluded(const PoolBase& pool, uint32_t index, bool added) {
    if (_locks > 0) {
      _pending.push_back(index);
    } else if (added) {
      if (HasIndex(index)) Erase(index);
    } else if (Matches(index, &pool)) {
      Insert(index);
    }
  }

  void Lock();
  void Unlock();
  void Reserve(uint32_t indices, int members);
  void ApplyPending();
  void Insert(uint32_t index) {
    if (index >= _sparse.size()) GrowSparse(index);
    _dense.push_back(Entity{index, (*_entities)[index].Gen});
    _sparse[index] = static_cast<uint32_t>(_dense.size());
  }
  void GrowSparse(uint32_t index);
  void Erase(uint32_t index);
  void Compact();

  World* _world;
  const detail::EntityTable* _entities;
  std::vector<PoolBase*> _inc;
  std::vector<PoolBase*> _exc;
  std::vector<uint16_t> _incIds;
  std::vector<uint16_t> _excIds;
  // Members in joining order; a member that left is a hole (Gen 0) until the next compaction,
  // which happens at the latest when an iteration begins, so a running loop never meets one.
  detail::PodArray<Entity> _dense;
  // Entity index -> position in _dense plus one; 0 when not a member.
  detail::PodArray<uint32_t> _sparse;
  detail::PodArray<uint32_t> _pending;
  static constexpr size_t kPendingRoom = 64;
  size_t _head = 0;
  int _holes = 0;
  int _locks = 0;
};

}  // namespace ecs
