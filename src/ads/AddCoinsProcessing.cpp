/*
 * Pays coin signals into the player's wallet and deletes their entities, with one shared routine
 * for both signal types.
 */
#include "ads/AddCoinsProcessing.h"

#include <string_view>

#include "ads/AdPlacements.h"

namespace ads {
namespace {

template <class Signal>
void PayCoins(ecs::Filter<ecs::Inc<Signal>>& signals, economy::WalletsFacade& wallets,
              services::IAnalyticsProvider& analytics, std::string_view placement) {
  // Without this return, a watched ad would be reported on every frame.
  if (signals.IsEmpty()) return;
  ecs::World& world = signals.GetWorld();
  // Each signal pays: amounts of 50 and 100 add 150, yet bring one report.
  for (ecs::Entity e : signals) {
    wallets.Player().Add(signals.template Get<Signal>(e).Amount);
    world.DelEntity(e);
  }
  analytics.VideoAdsWatch(placements::Rewarded, placement, placements::Watched);
}

}  // namespace

void AddCoinsProcessing::Run(ecs::Systems&) {
  PayCoins(_signals, *_wallets, *_analytics, placements::GetCoinsShop);
}

void AddCoinsDailyRewardProcessing::Run(ecs::Systems&) {
  PayCoins(_signals, *_wallets, *_analytics, placements::GetCoinsDailyReward);
}

}  // namespace ads
