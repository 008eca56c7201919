#pragma once

#include <vector>

namespace engine::detail {

// The enabled instances of one component kind, kept so the renderer never walks the scene.
// Removal swaps the last entry in; each member remembers its slot.
template <class T>
class LiveList {
 public:
  void Add(T* item, int& slot) {
    if (slot >= 0) return;
    slot = static_cast<int>(_items.size());
    _items.push_back(item);
    _slots.push_back(&slot);
  }
  void Remove(int& slot) {
    if (slot < 0) return;
    auto last = _items.size() - 1;
    _items[slot] = _items[last];
    _slots[slot] = _slots[last];
    *_slots[slot] = slot;
    _items.pop_back();
    _slots.pop_back();
    slot = -1;
  }
  const std::vector<T*>& Items() const { return _items; }

 private:
  std::vector<T*> _items;
  std::vector<int*> _slots;
};

}  // namespace engine::detail
