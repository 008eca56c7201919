/*
 * Creates the first game state and requests the status overlay when the systems are initialised,
 * before any round begins.
 */
#include "game/world/GameInit.h"

#include "game/world/StateFactory.h"
#include "ui/core/ScreenComponents.h"
#include "ui/core/ScreenIds.h"

namespace game {

void GameInit::Init(ecs::Systems& systems) {
  ecs::World& world = systems.GetWorld();
  StateFactory::CreateState<NextLevelState>(world);
  UICoreECS::RequestScreen(world, UICoreECS::BackwardScreens::StatusOverlay);
}

}  // namespace game
