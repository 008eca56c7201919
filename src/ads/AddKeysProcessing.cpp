/*
 * Grants keys for two kinds of signal through one routine; the daily variant can also request the
 * chests screen and remembers whether it has granted before.
 */
#include "ads/AddKeysProcessing.h"

#include "ads/AdPlacements.h"
#include "ui/core/ScreenComponents.h"

namespace ads {
namespace {

// Adds the keys once, tells every chests panel, and consumes the frame's signals.
template <class Signal>
void GrantKeys(ecs::Filter<ecs::Inc<Signal>>& signals,
               ecs::Filter<ecs::Inc<game::ChestsPanelView>>& panels,
               economy::ChestsProgression* chests, int keys) {
  // The count changes before the panels are told, so a panel that reads it in OnAddKeys sees the
  // new total.
  if (chests) chests->SetCollectedKeys(chests->CollectedKeys() + keys);
  for (ecs::Entity e : panels)
    if (game::IChestsPanel* panel = panels.template Get<game::ChestsPanelView>(e).View.Get())
      panel->OnAddKeys();
  ecs::World& world = signals.GetWorld();
  for (ecs::Entity e : signals) world.DelEntity(e);
}

}  // namespace

void AddKeysProcessing::Run(ecs::Systems&) {
  if (_signals.IsEmpty()) return;
  GrantKeys(_signals, _panels, _chests.get(), _keys);
  _analytics->VideoAdsWatch(placements::Rewarded, placements::GetAdditionalKeys,
                            placements::Watched);
}

void AddKeysDailyRewardProcessing::Run(ecs::Systems& systems) {
  // Leaving here also keeps _processedOnce unset until a grant really happens.
  if (_signals.IsEmpty()) return;
  GrantKeys(_signals, _panels, _chests.get(), _keys);
  // Checked after the grant, so the keys just added count towards opening.
  if (_chests && _chests->CanOpen()) {
    UICoreECS::RequestScreen(systems.GetWorld(), UICoreECS::RoundCompletedScreens::Chests);
    _runner->FastLastExecute = true;
  }
  // The first grant only sets the flag below; the second and later ones are reported.
  if (_processedOnce)
    _analytics->VideoAdsWatch(placements::Rewarded, placements::GetAdditionalKeysDailyReward,
                              placements::Watched);
  _processedOnce = true;
}

}  // namespace ads
