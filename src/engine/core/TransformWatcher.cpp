/*
 * Keeps the watch counts on transforms and the list of moved ones in step, linked through each
 * transform's _movedSlot.
 */
#include "engine/core/TransformWatcher.h"

namespace engine {

TransformWatcher::~TransformWatcher() {
  ClearMoved();
}

void TransformWatcher::Watch(Transform& t) {
  t._watcher = this;
  ++t._watchers;
  t.AddWatchedAbove(1);
}

void TransformWatcher::Unwatch(Transform& t) {
  if (t._watcher != this || t._watchers == 0) return;
  t.AddWatchedAbove(-1);
  if (--t._watchers > 0) return;
  // Blanked rather than erased, so the slots stored in later transforms stay valid.
  if (t._movedSlot >= 0) _moved[static_cast<size_t>(t._movedSlot)] = nullptr;
  t._movedSlot = -1;
  t._watcher = nullptr;
}

void TransformWatcher::ClearMoved() {
  for (Transform* t : _moved)
    if (t) t->_movedSlot = -1;
  _moved.clear();
}

}  // namespace engine
