#pragma once

#include "economy/wallets/WalletsFacade.h"
#include "ecs/Ecs.h"
#include "game/world/RewardPanelViews.h"
#include "game/world/SignalComponents.h"
#include "services/analytics/IAnalyticsProvider.h"

namespace ads {

// Multiplies the round's coins for a watched ad on the coins screen, once a frame.
class BonusRewardCoinsProcessing final : public ecs::IRunSystem {
 public:
  static constexpr int Multiplier = 5;

  void Run(ecs::Systems& systems) override;

 private:
  ecs::Inject<economy::WalletsFacade> _wallets{this};
  ecs::Inject<services::IAnalyticsProvider> _analytics{this};
  ecs::Filter<ecs::Inc<game::BonusRewardCoinsSignal>> _signals{this};
  ecs::Filter<ecs::Inc<game::BonusCoinsPanelView>> _panels{this};
};

}  // namespace ads
