/*
 * Publishes the panel through a game::RemainingBallsView and writes the count it is given as text,
 * doing nothing when no Amount text is set.
 */
#include "ui/hud/RemainingBallsPanel.h"

#include <string>

#include "ecs/World.h"
#include "game/world/HudComponents.h"

namespace gameui {

void RemainingBallsPanel::Init(ecs::World& world, ecs::Entity screen) {
  world.Add<game::RemainingBallsView>(screen).View = this;
}

void RemainingBallsPanel::SetAmount(int balls) {
  if (engine::Text* text = Amount.Get()) text->SetText(std::to_string(balls));
}

}  // namespace gameui
