#pragma once

#include <memory>

#include "economy/inventory/PlayerRewardGroup.h"
#include "ecs/Ecs.h"
#include "game/levels/LevelProgressionInfo.h"
#include "game/world/RewardPanelViews.h"
#include "game/world/SignalComponents.h"
#include "services/analytics/IAnalyticsProvider.h"

namespace ads {

// A second gift-box increase for a watched ad: the gain of the level just won, once a frame.
class X2ProgressProcessing final : public ecs::IRunSystem {
 public:
  explicit X2ProgressProcessing(std::shared_ptr<economy::PlayerRewardGroup> rewards)
      : _rewards(std::move(rewards)) {}
  void Run(ecs::Systems& systems) override;

 private:
  std::shared_ptr<economy::PlayerRewardGroup> _rewards;
  ecs::Inject<services::IAnalyticsProvider> _analytics{this};
  ecs::Inject<game::LevelProgressionInfo> _progression{this};
  ecs::Filter<ecs::Inc<game::X2ProgressSignal>> _signals{this};
  ecs::Filter<ecs::Inc<game::GiftBoxPanelView>> _panels{this};
};

}  // namespace ads
