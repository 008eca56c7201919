#include "ecs/FilterView.h"

#include <algorithm>

#include "ecs/World.h"

namespace ecs {

FilterView::Iterator::Iterator(FilterView& view) : _view(&view) {
  if (view._locks == 0 && view._holes > 0) view.Compact();
  view.Lock();
  _current = view._dense.data() + view._head;
  _end = view._dense.data() + view._dense.size();
}

FilterView::Iterator::Iterator(const Iterator& other)
    : _view(other._view), _current(other._current), _end(other._end) {
  if (_view) _view->Lock();
}

FilterView::Iterator::Iterator(Iterator&& other) noexcept
    : _view(other._view), _current(other._current), _end(other._end) {
  other._view = nullptr;
}

FilterView::Iterator::~Iterator() {
  if (_view) _view->Unlock();
}

void FilterView::Lock() {
  ++_locks;
  ++_world->_iterations;
}

void FilterView::Unlock() {
  if (--_locks == 0 && !_pending.empty()) ApplyPending();
  _world->EndIteration();
}

void FilterView::Reserve(uint32_t indices, int members) {
  if (indices > _sparse.size()) _sparse.resize_zeroed(indices);
  _dense.reserve(_dense.size() + static_cast<size_t>(members));
  // Changes made while the filter is iterated wait here; a frame makes only a few.
  _pending.reserve(std::min<size_t>(static_cast<size_t>(members), kPendingRoom));
}

FilterView::FilterView(World& world, const detail::EntityTable& entities,
                       std::vector<PoolBase*> inc, std::vector<PoolBase*> exc)
    : _world(&world), _entities(&entities), _inc(std::move(inc)), _exc(std::move(exc)) {
  for (PoolBase* pool : _inc) _incIds.push_back(pool->Id());
  for (PoolBase* pool : _exc) _excIds.push_back(pool->Id());
  for (PoolBase* pool : _inc) pool->_incFilters.push_back(this);
  for (PoolBase* pool : _exc) pool->_excFilters.push_back(this);

  // Seeded in index order from the smallest included pool.
  const PoolBase* smallest = *std::min_element(
      _inc.begin(), _inc.end(), [](auto* a, auto* b) { return a->Count() < b->Count(); });
  smallest->ForEachOwner([this](uint32_t index) {
    if (Matches(index)) Insert(index);
  });
}

FilterView::~FilterView() = default;

bool FilterView::Contains(Entity e) const {
  return HasIndex(e.Index) && _dense[_sparse[e.Index] - 1] == e;
}

// Re-evaluates every entity touched during iteration against the world as it is now, which
// also covers an index that was freed and handed to a new entity meanwhile.
void FilterView::ApplyPending() {
  for (size_t i = 0; i < _pending.size(); ++i) {
    const uint32_t index = _pending[i];
    const detail::EntityData& data = (*_entities)[index];
    const bool wanted = (data.Gen & 1) != 0 && Matches(index);
    bool member = HasIndex(index);
    if (member && (!wanted || _dense[_sparse[index] - 1].Gen != data.Gen)) {
      Erase(index);
      member = false;
    }
    if (wanted && !member) Insert(index);
  }
  _pending.clear();
}

void FilterView::GrowSparse(uint32_t index) {
  _sparse.resize_zeroed(std::max<size_t>({index + 1, _sparse.size() * 2, 64}));
}

// Leaving keeps the order of the others: the member becomes a hole, and holes are squeezed out
// once they make up more than half of the array, so each removal costs O(1) amortised.
void FilterView::Erase(uint32_t index) {
  const uint32_t pos = _sparse[index] - 1;
  _sparse[index] = 0;
  _dense[pos].Gen = 0;
  ++_holes;
  while (_head < _dense.size() && _dense[_head].Gen == 0) ++_head;
  while (!_dense.empty() && _dense.back().Gen == 0) {
    _dense.pop_back();
    --_holes;
  }
  if (_dense.empty()) {
    _head = 0;
  } else if (_holes * 2 > static_cast<int>(_dense.size())) {
    Compact();
  }
}

void FilterView::Compact() {
  size_t write = 0;
  for (size_t read = _head; read < _dense.size(); ++read) {
    const Entity e = _dense[read];
    if (e.Gen == 0) continue;
    _dense[write++] = e;
    _sparse[e.Index] = static_cast<uint32_t>(write);
  }
  _dense.resize(write);
  _holes = 0;
  _head = 0;
}

}  // namespace ecs
