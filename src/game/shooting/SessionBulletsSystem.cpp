/*
 * Copies the session's remaining ball count to each live counter panel, only in frames with a
 * release or UI refresh.
 */
#include "game/shooting/SessionBulletsSystem.h"

namespace game {

void SessionBulletsSystem::Run(ecs::Systems&) {
  if (_poiunterUp.IsEmpty() && _uiUpdate.IsEmpty()) return;
  for (ecs::Entity e : _uiView)
    if (IRemainingBallsPanel* panel = _uiView.Get<RemainingBallsView>(e).View.Get())
      panel->SetAmount(_session->RemainingBullets);
}

}  // namespace game
