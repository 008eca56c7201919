/*
 * Publishes the bar on its screen's entity, where filters for game::ProgressBarView find it.
 */
#include "ui/hud/ProgressBar.h"

#include "ecs/World.h"
#include "game/world/HudComponents.h"

namespace gameui {

void ProgressBar::Init(ecs::World& world, ecs::Entity screen) {
  world.Add<game::ProgressBarView>(screen).View = this;
}

}  // namespace gameui
