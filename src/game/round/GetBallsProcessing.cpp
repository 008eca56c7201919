/*
 * Resumes a failed round when a GetBallsSignal arrives: it adds the reward, swaps the failed state
 * for game play and unlocks the slingshots, all in one run. The signals are deleted at the end, so
 * the same request is not granted again.
 */
#include "game/round/GetBallsProcessing.h"

#include "ads/AdPlacements.h"
#include "game/levels/LevelComponents.h"
#include "ui/core/ScreenComponents.h"

namespace game {

void GetBallsProcessing::Run(ecs::Systems& systems) {
  if (_signals.IsEmpty()) return;
  ecs::World& world = systems.GetWorld();
  // Added once however many signals wait: two signals with a reward of 3 still add 3.
  _session->RemainingBullets += _reward;
  for (ecs::Entity e : _labels)
    if (IRemainingBallsPanel* label = _labels.Get<RemainingBallsView>(e).View.Get())
      label->SetAmount(_session->RemainingBullets);
  for (ecs::Entity e : _failed) world.DelEntity(e);
  // No StateEnter: the game-play entry actions (level start report, screens) stay undone.
  ecs::Entity state = world.NewEntity();
  world.Add<GamePlayState>(state);
  world.Add<GameState>(state);
  _endBack->Hide();
  ecs::Entity granted = world.NewEntity();
  world.Add<GetBallsGranted>(granted);
  // The tag makes the marker go with the level.
  world.Add<LevelEntityTag>(granted);
  UICoreECS::RequestScreen(world, UICoreECS::MainScreens::GamePlay);
  _session->FailedLevelsInRow -= 1;
  for (ecs::Entity e : _signals) world.DelEntity(e);
  for (ecs::Entity e : _slingshots) _slingshots.Get<Slingshot>(e).ControllLocked = false;
  _analytics->VideoAdsWatch(ads::placements::Rewarded, ads::placements::GetHealth,
                            ads::placements::Watched);
}

}  // namespace game
