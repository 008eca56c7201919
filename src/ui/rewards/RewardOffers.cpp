/*
 * Starts rewarded ads and advances the round-end run, doing without any service or runner that is
 * absent.
 */
#include "ui/rewards/RewardOffers.h"

#include "ads/AdPlacements.h"
#include "ads/IAdsService.h"
#include "economy/roundend/RoundEndSequenceRunner.h"
#include "services/analytics/IAnalyticsProvider.h"

namespace gameui {

bool OfferRewarded(ads::IAdsService* adsService, std::shared_ptr<ads::IAdAction> action,
                   std::string_view placement, bool allowed) {
  // The order matters: the null test guards the call after it, and an offer that is not allowed
  // never asks for availability.
  const bool shown = allowed && adsService && adsService->RewardedAvailable();
  if (shown) adsService->ShowRewarded(std::move(action), placement);
  if (auto analytics = FromProject<services::IAnalyticsProvider>())
    analytics->VideoAdAvailable(ads::placements::Rewarded, placement, shown);
  return shown;
}

void MoveSequenceOn() {
  if (economy::RoundEndSequenceRunner* runner = economy::RoundEndSequenceRunner::InScene())
    runner->MoveNext();
}

}  // namespace gameui
