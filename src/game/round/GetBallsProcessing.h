#pragma once

#include "ecs/Ecs.h"
#include "game/world/BallComponents.h"
#include "game/world/GameStateComponents.h"
#include "game/world/HudComponents.h"
#include "game/world/SessionData.h"
#include "game/world/SignalComponents.h"
#include "services/analytics/IAnalyticsProvider.h"
#include "ui/hud/RoundEndBackground.h"

namespace game {

// Extra balls for a watched ad after the balls ran out: play resumes in the same level, without
// the entry actions of the game-play state, and the failure is taken back.
class GetBallsProcessing final : public ecs::IRunSystem {
 public:
  explicit GetBallsProcessing(int reward) : _reward(reward) {}
  void Run(ecs::Systems& systems) override;

 private:
  int _reward;
  ecs::Filter<ecs::Inc<GetBallsSignal>> _signals{this};
  ecs::Filter<ecs::Inc<RoundFailedState>> _failed{this};
  ecs::Filter<ecs::Inc<RemainingBallsView>> _labels{this};
  ecs::Filter<ecs::Inc<Slingshot>> _slingshots{this};
  ecs::Inject<SessionData> _session{this};
  ecs::Inject<gameui::RoundEndBackground> _endBack{this};
  ecs::Inject<services::IAnalyticsProvider> _analytics{this};
};

}  // namespace game
