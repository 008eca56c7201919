/*
 * Queues actions in one array and hands them to a world from another of equal size; the two trade
 * places on each dispatch.
 */
#include "ads/AdActionStorage.h"

#include <string>
#include <utility>

#include "engine/core/Log.h"

namespace ads {
namespace {

int CheckedCapacity(int maxActions) {
  if (maxActions >= 1) return maxActions;
  engine::Log::Warning("AdActionStorage: capacity " + std::to_string(maxActions) +
                       " must be at least 1; using 1");
  return 1;
}

}  // namespace

AdActionStorage::AdActionStorage(int maxActions)
    : _actions(CheckedCapacity(maxActions)), _dispatching(_actions.size()) {}

void AdActionStorage::RegisterAction(std::shared_ptr<IAdAction> action) {
  if (!action) {
    engine::Log::Warning("AdActionStorage: RegisterAction got no action; nothing queued");
    return;
  }
  // With capacity 3 and _currPoint at 2 the index stays at 2, so the newest entry is overwritten.
  if (_currPoint < Capacity() - 1) ++_currPoint;
  _actions[_currPoint] = std::move(action);
  _empty = false;
}

void AdActionStorage::DispatchActions(ecs::World& world) {
  const int count = _currPoint + 1;
  // Swapping and resetting before the loop lets a RegisterAction made inside Dispatch start at
  // slot 0 of the other array.
  _actions.swap(_dispatching);
  _currPoint = -1;
  _empty = true;
  for (int i = count - 1; i >= 0; --i) {
    std::shared_ptr<IAdAction> action = std::move(_dispatching[i]);
    action->Dispatch(world);
  }
}

}  // namespace ads
