#pragma once

#include "bridge/input/InputComponents.h"
#include "ecs/Ecs.h"
#include "game/world/HudComponents.h"
#include "game/world/SessionData.h"
#include "ui/core/ScreenComponents.h"

namespace game {

// Shows the balls left on every release and every UI refresh (not when a ball is loaded).
class SessionBulletsSystem final : public ecs::IRunSystem {
 public:
  void Run(ecs::Systems& systems) override;

 private:
  ecs::Inject<SessionData> _session{this};
  ecs::Filter<ecs::Inc<RemainingBallsView>> _uiView{this};
  ecs::Filter<ecs::Inc<UICoreECS::UIUpdate>> _uiUpdate{this};
  ecs::Filter<ecs::Inc<bridge::OnScreenTapUp>> _poiunterUp{this};
};

}  // namespace game
