#pragma once

#include "economy/wallets/WalletsFacade.h"
#include "ecs/Ecs.h"
#include "game/world/SignalComponents.h"
#include "services/analytics/IAnalyticsProvider.h"

namespace ads {

// Pays every granted AddCoinsSignal into the player's wallet; one watched-ad report a frame.
class AddCoinsProcessing final : public ecs::IRunSystem {
 public:
  void Run(ecs::Systems& systems) override;

 private:
  ecs::Inject<economy::WalletsFacade> _wallets{this};
  ecs::Inject<services::IAnalyticsProvider> _analytics{this};
  ecs::Filter<ecs::Inc<game::AddCoinsSignal>> _signals{this};
};

// The daily reward's coins-for-an-ad grant, reported under its own placement.
class AddCoinsDailyRewardProcessing final : public ecs::IRunSystem {
 public:
  void Run(ecs::Systems& systems) override;

 private:
  ecs::Inject<economy::WalletsFacade> _wallets{this};
  ecs::Inject<services::IAnalyticsProvider> _analytics{this};
  ecs::Filter<ecs::Inc<game::AddCoinsDailyRewardSignal>> _signals{this};
};

}  // namespace ads
