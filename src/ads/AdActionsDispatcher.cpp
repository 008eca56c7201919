/*
 * Drains the queue into the running systems' world when it holds anything.
 */
#include "ads/AdActionsDispatcher.h"

namespace ads {

void AdActionsDispatcher::Run(ecs::Systems& systems) {
  if (_storage && !_storage->Empty()) _storage->DispatchActions(systems.GetWorld());
}

}  // namespace ads
