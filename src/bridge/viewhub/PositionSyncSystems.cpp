/*
 * Copies positions and rotations between components and engine transforms, skipping entities whose
 * transform is gone. Pulled entities are read first, then world positions are pushed, then one-off
 * local ones.
 */
#include "bridge/viewhub/PositionSyncSystems.h"

namespace bridge {

void UPositionSyncSystem::Run(ecs::Systems&) {
  for (ecs::Entity e : _pull)
    if (engine::Transform* t = _pull.Get<UView>(e).SceneTransform.Get())
      _pull.Get<Position>(e).Point = t->Position();
  for (ecs::Entity e : _push)
    if (engine::Transform* t = _push.Get<UView>(e).SceneTransform.Get())
      t->SetPosition(_push.Get<Position>(e).Point);
  if (_lazy.IsEmpty()) return;
  // An update on an entity without LazyPosition is also in the push filter; coming last, the local
  // position is the one that stays.
  for (ecs::Entity e : _lazy)
    if (engine::Transform* t = _lazy.Get<UView>(e).SceneTransform.Get())
      t->SetLocalPosition(_lazy.Get<Position>(e).Point);
}

void URotationsSyncSystem::Run(ecs::Systems&) {
  for (ecs::Entity e : _roots)
    if (engine::Transform* t = _roots.Get<URotationRoot>(e).RootTransform.Get())
      t->SetEulerAngles(_roots.Get<Position>(e).EulerRotation);
}

}  // namespace bridge
