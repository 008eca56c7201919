#pragma once

#include "ecs/Ecs.h"
#include "game/levels/LevelProgressionInfo.h"
#include "game/world/GameStateComponents.h"
#include "game/world/HudComponents.h"
#include "game/world/LevelObjectComponents.h"
#include "services/analytics/IAnalyticsProvider.h"

namespace game {

// Reports a lost level when the next level is entered from the round-failed state, with how
// far the progress bar got; a lost bonus level is left behind, not replayed.
class RoundFailedEventTracker final : public ecs::IRunSystem {
 public:
  void Run(ecs::Systems& systems) override;

 private:
  ecs::Filter<ecs::Inc<NextLevelState, StateEnter>> _nextLevel{this};
  ecs::Filter<ecs::Inc<RoundFailedState>> _failed{this};
  ecs::Filter<ecs::Inc<ProgressBarView>> _progressBars{this};
  ecs::Filter<ecs::Inc<BonusLevelTag>> _bonus{this};
  ecs::Inject<LevelProgressionInfo> _progression{this};
  ecs::Inject<services::IAnalyticsProvider> _analytics{this};
};

}  // namespace game
