#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/Transform.h"

namespace engine {

// Collects the watched transforms written since they were last taken, so a subsystem that
// mirrors transforms (the physics world) visits what moved instead of everything it holds.
// A transform has one watcher at a time; each of the watcher's components on the object
// watches it once.
class TransformWatcher {
 public:
  TransformWatcher() = default;
  TransformWatcher(const TransformWatcher&) = delete;
  TransformWatcher& operator=(const TransformWatcher&) = delete;
  ~TransformWatcher();

  void Watch(Transform& t);
  void Unwatch(Transform& t);
  // The transforms noted since the last ClearMoved, each once, in the order they moved; a
  // transform unwatched meanwhile reads null.
  const std::vector<Transform*>& MovedTransforms() const { return _moved; }
  void ClearMoved();
  // Room for `count` moved transforms, so a busy frame does not grow the list.
  void Reserve(size_t count) {
    if (_moved.capacity() < count) _moved.reserve(std::max(count, _moved.capacity() * 2));
  }
  // Writes to `t` are not news while set (the watcher writing the pose it mirrors); writes
  // still reach the transforms below it.
  void SetQuiet(Transform* t) { _quiet = t; }

 private:
  friend class Transform;

  void Note(Transform& t) {
    if (t._movedSlot >= 0 || &t == _quiet) return;
    t._movedSlot = static_cast<int>(_moved.size());
    _moved.push_back(&t);
  }

  std::vector<Transform*> _moved;
  Transform* _quiet = nullptr;
};

}  // namespace engine
