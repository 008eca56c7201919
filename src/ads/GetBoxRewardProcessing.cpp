/*
 * Hands over the box reward, tells the panels, consumes the signals and reports the ad.
 */
#include "ads/GetBoxRewardProcessing.h"

#include "ads/AdPlacements.h"

namespace ads {

void GetBoxRewardProcessing::Run(ecs::Systems& systems) {
  if (_signals.IsEmpty()) return;
  // With no generator, the panels are still told and the ad still reported; only the item and its
  // unlock report are skipped.
  if (_generator) _generator->AcquireReward();
  for (ecs::Entity e : _panels)
    if (game::IBoxRewardUI* panel = _panels.Get<game::BoxRewardUIView>(e).View.Get())
      panel->OnGetReward();
  ecs::World& world = systems.GetWorld();
  for (ecs::Entity e : _signals) world.DelEntity(e);
  _analytics->VideoAdsWatch(placements::Rewarded, placements::GetBoxReward, placements::Watched);
  if (_generator)
    _analytics->SkinUnlock(_generator->CurrentRewardName(), "random_ads_box", _generator->IsBullet);
}

}  // namespace ads
