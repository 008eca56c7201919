/*
 * Keeps the entity table and the pools and filters built over it. An entity is a slot index plus a
 * generation, and freed slots are reused last-freed first. Deleting an entity takes its components
 * out through their pools before the slot is released. Filters are found by their sorted component
 * ids, then remembered by type id so that later lookups skip the search.
 */
#include "ecs/World.h"

#include <algorithm>
#include <bit>

namespace ecs {

namespace {

std::vector<uint16_t> SortedIds(std::vector<PoolBase*>& pools) {
  std::sort(pools.begin(), pools.end(), [](auto* a, auto* b) { return a->Id() < b->Id(); });
  // Sorting first puts equal pointers side by side, which unique needs. The caller's list is
  // changed too, so a new filter gets the same order and no repeats.
  pools.erase(std::unique(pools.begin(), pools.end()), pools.end());
  std::vector<uint16_t> ids;
  ids.reserve(pools.size());
  for (PoolBase* pool : pools) ids.push_back(pool->Id());
  return ids;
}

}  // namespace

World::World() {
  _entities.emplace_back();
}

World::~World() {
  ReportMisses();
  // Stops before slot 0, which is never handed out. Free slots fall out at DelEntity's alive
  // check.
  for (uint32_t index = static_cast<uint32_t>(_entities.size()); index-- > 1;) {
    DelEntity(Entity{index, _entities[index].Gen});
  }
  // Filters were built on pointers to the pools, so they go first.
  _filters.clear();
  _pools.clear();
}

void World::ReportNotedMisses() {
  _missesPending = false;
  for (const auto& pool : _pools)
    if (pool) pool->ReportMiss();
}

Entity World::NewEntity() {
  uint32_t index;
  if (_freeEntities.empty()) {
    index = static_cast<uint32_t>(_entities.size());
    _entities.emplace_back();
  } else {
    index = _freeEntities.back();
    _freeEntities.pop_back();
  }
  // The generation moves on both here and in FreeEntity, so a handle from before the slot was
  // freed no longer matches it.
  ++_entities[index].Gen;
  ++_alive;
  return Entity{index, _entities[index].Gen};
}

void World::Reserve(int entities) {
  if (entities <= 0) return;
  const auto count = static_cast<uint32_t>(_entities.size() + static_cast<size_t>(entities));
  _entities.reserve(count);
  for (const auto& pool : _pools)
    if (pool) pool->ReserveStorage(count);
  for (const auto& filter : _filters) filter->Reserve(count, entities);
}

void World::FreeRetired() {
  for (PoolBase* pool : _retiring) pool->FreeRetired();
  _retiring.clear();
}

void World::DelEntity(Entity e) {
  if (!IsAlive(e)) return;
  // Last is read again after each removal, so the newest remaining component goes next.
  while (IsAlive(e) && _entities[e.Index].Last != detail::kNoType) {
    _pools[_entities[e.Index].Last]->Remove(e.Index, false);
  }
  // A removal may already have freed the entity; freeing it again would list the slot twice and
  // miscount the living.
  if (IsAlive(e)) FreeEntity(e.Index);
}

void World::FreeEntity(uint32_t index) {
  detail::EntityData& data = _entities[index];
  ++data.Gen;
  data.Count = 0;
  data.Last = detail::kNoType;
  _freeEntities.push_back(index);
  --_alive;
}

PoolBase& World::InstallPool(std::unique_ptr<PoolBase> pool) {
  const uint16_t id = pool->Id();
  // Growing can leave null gaps for component types this world has not used, so loops over the
  // pools test each one.
  if (id >= _pools.size()) _pools.resize(id + 1);
  _pools[id] = std::move(pool);
  return *_pools[id];
}

FilterView& World::FindOrCreateFilter(uint32_t typeId, std::vector<PoolBase*> inc,
                                      std::vector<PoolBase*> exc) {
  const std::vector<uint16_t> incIds = SortedIds(inc);
  const std::vector<uint16_t> excIds = SortedIds(exc);
  FilterView* found = nullptr;
  for (auto& filter : _filters) {
    // Inc<A, B> and Inc<B, A> have different type ids but equal sorted ids, so both end up at one
    // filter.
    if (filter->SameKey(incIds, excIds)) found = filter.get();
  }
  if (!found) {
    _filters.push_back(std::unique_ptr<FilterView>(
        new FilterView(*this, _entities, std::move(inc), std::move(exc))));
    found = _filters.back().get();
  }
  if (typeId >= _filterByType.size()) _filterByType.resize(typeId + 1, nullptr);
  _filterByType[typeId] = found;
  return *found;
}

// From the highest index down, again while reset hooks add owners.
void World::RemoveAll(PoolBase& pool) {
  while (pool._count > 0) {
    for (size_t word = pool._owned.size(); word-- > 0;) {
      // The word is re-read after each removal. With bits 0 and 2 set in word 1, countl_zero gives
      // 61, so index 64 + 63 - 61 = 66 goes first, then 64.
      while (const uint64_t bits = pool._owned[word])
        pool.Remove(static_cast<uint32_t>(word * 64 + 63 - std::countl_zero(bits)), true);
    }
  }
}

}  // namespace ecs
