#pragma once

#include <memory>

#include "economy/rewards/ChestsProgression.h"
#include "economy/roundend/RoundEndSequenceRunner.h"
#include "ecs/Ecs.h"
#include "game/world/RewardPanelViews.h"
#include "game/world/SignalComponents.h"
#include "services/analytics/IAnalyticsProvider.h"

namespace ads {

// Keys for a watched ad on the chests screen: one grant a frame, however many signals.
class AddKeysProcessing final : public ecs::IRunSystem {
 public:
  AddKeysProcessing(std::shared_ptr<economy::ChestsProgression> chests, int keys)
      : _chests(std::move(chests)), _keys(keys) {}
  void Run(ecs::Systems& systems) override;

 private:
  std::shared_ptr<economy::ChestsProgression> _chests;
  int _keys;
  ecs::Inject<services::IAnalyticsProvider> _analytics{this};
  ecs::Filter<ecs::Inc<game::AddKeysSignal>> _signals{this};
  ecs::Filter<ecs::Inc<game::ChestsPanelView>> _panels{this};
};

// The daily reward's keys, free or for an ad. Enough keys open the chests screen at once.
// The first grant an instance processes is the free one of the calendar: it is not an ad, so
// it is not reported as watched.
class AddKeysDailyRewardProcessing final : public ecs::IRunSystem {
 public:
  AddKeysDailyRewardProcessing(std::shared_ptr<economy::ChestsProgression> chests, int keys)
      : _chests(std::move(chests)), _keys(keys) {}
  void Run(ecs::Systems& systems) override;

 private:
  std::shared_ptr<economy::ChestsProgression> _chests;
  int _keys;
  bool _processedOnce = false;
  ecs::Inject<services::IAnalyticsProvider> _analytics{this};
  ecs::Inject<economy::RoundEndSequenceRunner> _runner{this};
  ecs::Filter<ecs::Inc<game::AddKeysDailyRewardSignal>> _signals{this};
  ecs::Filter<ecs::Inc<game::ChestsPanelView>> _panels{this};
};

}  // namespace ads
