/*
 * Builds the system groups for views, physics events and positioning. Each provider returns a
 * group under its own name, even an empty one, and registers one-frame components with the shared
 * endFrame systems.
 */
#include "bridge/viewhub/Providers.h"

#include "bridge/viewhub/PhysicsComponents.h"
#include "bridge/viewhub/PositionSyncSystems.h"

namespace bridge {

std::unique_ptr<ecs::Systems> ViewHubProvider::GetSystems(ecs::World& world, ecs::Systems&,
                                                          ecs::Systems&) {
  return std::make_unique<ecs::Systems>(world, Name());
}

std::unique_ptr<ecs::Systems> UPhysicsProvider::GetSystems(ecs::World& world,
                                                           ecs::Systems& endFrame, ecs::Systems&) {
  // The listeners add these from engine callbacks, so the group has no systems of its own and only
  // their removal is set up here.
  endFrame.DelHere<Collidied>().DelHere<Triggered>();
  return std::make_unique<ecs::Systems>(world, Name());
}

std::unique_ptr<ecs::Systems> PositioningSystemsProvider::GetSystems(ecs::World& world,
                                                                     ecs::Systems& endFrame,
                                                                     ecs::Systems&) {
  auto group = std::make_unique<ecs::Systems>(world, Name());
  group->Add<UPositionSyncSystem>().Add<URotationsSyncSystem>();
  // Removed only at the end of the frame, after UPositionSyncSystem has had its chance to apply
  // the update.
  endFrame.DelHere<LazyPositionUpdate>();
  return group;
}

}  // namespace bridge
