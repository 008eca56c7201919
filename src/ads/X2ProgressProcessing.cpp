#include "ads/X2ProgressProcessing.h"

#include "ads/AdPlacements.h"

namespace ads {

void X2ProgressProcessing::Run(ecs::Systems& systems) {
  if (_signals.IsEmpty()) return;
  if (_rewards) _rewards->AddLevelProgress(_progression->CurrentLevel);
  for (ecs::Entity e : _panels)
    if (game::IGiftBoxPanel* panel = _panels.Get<game::GiftBoxPanelView>(e).View.Get()) {
      panel->SetX2ProgressAcquired(true);
      panel->OnX2Aquired();
    }
  ecs::World& world = systems.GetWorld();
  for (ecs::Entity e : _signals) world.DelEntity(e);
  _analytics->VideoAdsWatch(placements::Rewarded, placements::IncreaseChestProgress,
                            placements::Watched);
}

}  // namespace ads
