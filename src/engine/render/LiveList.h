#pragma once

#include <vector>

namespace engine {
class Camera;
class Light;
class LineRenderer;
class MeshRenderer;
class ParticleSystem;
class TextMesh;
}  // namespace engine

namespace engine::detail {

// The enabled instances of one component kind, kept so the renderer never walks the scene.
// Removal swaps the last entry in; each member remembers its slot, and leaves it when the
// list goes first.
template <class T>
class LiveList {
 public:
  LiveList() = default;
  LiveList(const LiveList&) = delete;
  LiveList& operator=(const LiveList&) = delete;
  ~LiveList() {
    for (int* slot : _slots) *slot = -1;
  }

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

// What a runtime's render backend draws.
struct LiveRenderers {
  LiveList<MeshRenderer> Meshes;
  LiveList<LineRenderer> Lines;
  LiveList<TextMesh> Texts;
  LiveList<ParticleSystem> Particles;
  LiveList<Camera> Cameras;
  LiveList<Light> Lights;
};

// The lists of the current runtime's render backend, or null without one (a component enabled
// then is drawn by nobody).
LiveRenderers* CurrentLiveRenderers();

template <class T>
void JoinLive(LiveList<T> LiveRenderers::*list, T* item, int& slot) {
  if (LiveRenderers* live = CurrentLiveRenderers()) (live->*list).Add(item, slot);
}

template <class T>
void LeaveLive(LiveList<T> LiveRenderers::*list, int& slot) {
  if (slot < 0) return;
  if (LiveRenderers* live = CurrentLiveRenderers()) (live->*list).Remove(slot);
}

template <class T>
const std::vector<T*>& LiveItems(LiveList<T> LiveRenderers::*list) {
  static const std::vector<T*> none;
  LiveRenderers* live = CurrentLiveRenderers();
  return live ? (live->*list).Items() : none;
}

}  // namespace engine::detail
