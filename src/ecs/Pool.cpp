#include "ecs/Pool.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "ecs/FilterView.h"
#include "ecs/Report.h"
#include "ecs/World.h"

namespace ecs {

PoolBase::PoolBase(World& world, detail::EntityTable& entities,
                   std::vector<std::unique_ptr<PoolBase>>& pools, uint16_t id,
                   const std::type_info& type)
    : _world(&world),
      _entities(&entities),
      _pools(&pools),
      _id(id),
      _type(&type),
      _missesPending(&world._missesPending) {}

PoolBase::~PoolBase() = default;

void PoolBase::Del(Entity e) {
  if (Has(e)) Remove(e.Index, true);
}

std::string PoolBase::MissLine(Entity e) const {
  const std::string name = detail::ShortTypeName(*_type);
  return "ECS: entity " + std::to_string(e.Index) + ":" + std::to_string(e.Gen) + " has no " +
         name + "; Get returns a scratch " + name + " (reported once per type)";
}

void PoolBase::MissFatal(Entity e) const {
  detail::Report(MissLine(e));
  std::abort();
}

bool PoolBase::ReportMiss() {
  if (!_missNoted || _missLogged) return false;
  _missLogged = true;
  detail::Report(MissLine(Entity{_missedIndex, _missedGen}));
  return true;
}

// Doubling; the arrays grow with realloc, so growing to a million entities copies nothing.
void PoolBase::Grow(uint32_t index) {
  ReserveIndices(static_cast<uint32_t>(std::max<size_t>({index + 1, _prev.size() * 2, 64})));
}

void PoolBase::ReserveIndices(uint32_t count) {
  if (count <= _prev.size()) return;
  // Zeroed rather than filled, so pages past the indices in use stay untouched; a link is
  // only read for an owner, and written when it joins.
  _owned.resize_zeroed((size_t{count} + 63) / 64);
  _claimed.resize_zeroed((size_t{count} + 63) / 64);
  _prev.resize_zeroed(count);
}

bool PoolBase::WorldIterating() const {
  return _world->_iterations > 0;
}

void PoolBase::RetireLater() {
  _world->_retiring.push_back(this);
}

void PoolBase::NotifyFilters(uint32_t index, bool added) {
  for (FilterView* filter : _incFilters) filter->OnIncluded(*this, index, added);
  for (FilterView* filter : _excFilters) filter->OnExcluded(*this, index, added);
}

void PoolBase::Unlink(detail::EntityData& data, uint32_t index) {
  if (data.Last == _id) {
    data.Last = _prev[index];
    return;
  }
  PoolBase* later = (*_pools)[data.Last].get();
  while (later->_prev[index] != _id) later = (*_pools)[later->_prev[index]].get();
  later->_prev[index] = _prev[index];
}

void PoolBase::Remove(uint32_t index, bool destroyIfEmpty) {
  detail::EntityData& data = (*_entities)[index];
  Unlink(data, index);
  const bool empty = --data.Count == 0;

  _owned[index >> 6] &= ~(uint64_t{1} << (index & 63));
  --_count;

  if (!_incFilters.empty() || !_excFilters.empty()) NotifyFilters(index, false);
  if (empty && destroyIfEmpty) _world->FreeEntity(index);
  // Last, because the hook is game code that may touch the world again.
  ResetSlot(index);
}

}  // namespace ecs
