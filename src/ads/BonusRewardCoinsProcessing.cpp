/*
 * Multiplies the round's reward once per frame with signals, however many there are, then notifies
 * the panels, consumes the signals and reports the ad.
 */
#include "ads/BonusRewardCoinsProcessing.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "ads/AdPlacements.h"

namespace ads {

void BonusRewardCoinsProcessing::Run(ecs::Systems& systems) {
  if (_signals.IsEmpty()) return;
  economy::Wallet& reward = _wallets->RoundReward();
  // Widened to 64 bits before multiplying: 500,000,000 times 5 is 2,500,000,000, which the clamp
  // lowers to 2,147,483,647 instead of overflowing.
  const std::int64_t multiplied = static_cast<std::int64_t>(reward.Amount()) * Multiplier;
  reward.SetAmount(static_cast<std::int32_t>(
      std::clamp<std::int64_t>(multiplied, std::numeric_limits<std::int32_t>::min(),
                               std::numeric_limits<std::int32_t>::max())));
  for (ecs::Entity e : _panels)
    if (game::IBonusCoinsPanel* panel = _panels.Get<game::BonusCoinsPanelView>(e).View.Get())
      panel->OnGetAddtionalCoins();
  ecs::World& world = systems.GetWorld();
  for (ecs::Entity e : _signals) world.DelEntity(e);
  _analytics->VideoAdsWatch(placements::Rewarded, placements::BonusLevelAdditionalCoins,
                            placements::Watched);
}

}  // namespace ads
