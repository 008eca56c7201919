#pragma once

#include <memory>
#include <vector>

#include "ads/IAdAction.h"

namespace ads {

// The project-wide queue of granted ad actions, emptied into the round world every frame.
// Fixed capacity: when full, a new action replaces the newest queued one, so older grants are
// never lost.
class AdActionStorage {
 public:
  explicit AdActionStorage(int maxActions);

  void RegisterAction(std::shared_ptr<IAdAction> action);
  // Dispatches newest first. Actions registered by a Dispatch wait for the next call.
  void DispatchActions(ecs::World& world);

  bool Empty() const { return _empty; }
  int Count() const { return _currPoint + 1; }
  int Capacity() const { return static_cast<int>(_actions.size()); }
  // The queued action `index` (0 is the oldest), for tools that show the queue.
  const IAdAction* At(int index) const {
    return index >= 0 && index < Count() ? _actions[index].get() : nullptr;
  }

 private:
  std::vector<std::shared_ptr<IAdAction>> _actions;
  // Swapped with _actions while dispatching, so dispatching allocates nothing.
  std::vector<std::shared_ptr<IAdAction>> _dispatching;
  int _currPoint = -1;
  bool _empty = true;
};

}  // namespace ads
