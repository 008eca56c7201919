// Index: [Section] Next level, [Section] Game play, [Section] Round completed, [Section] Round
// failed.

#include "game/round/StateProcessing.h"

#include "ads/InterstitialShowDecider.h"
#include "core/container/SceneContainer.h"
#include "economy/roundend/RoundEndSequenceRunner.h"
#include "economy/roundend/RoundEndSequencesGroup.h"
#include "economy/wallets/WalletsFacade.h"
#include "engine/platform/Haptics.h"
#include "game/levels/LevelProgressionInfo.h"
#include "services/analytics/IAnalyticsProvider.h"
#include "services/connectivity/ConnectionCheck.h"
#include "ui/core/ScreenComponents.h"
#include "ui/hud/RoundEndBackground.h"
#include "ui/hud/SkipLevelPanel.h"
#include "ui/settings/AudioGroup.h"
#include "ui/settings/PlayerSettings.h"

namespace game {
namespace {

// Compared with a strict greater-than: a gift box at 0.97 carries over to the next level, one at
// 0.99 is emptied.
constexpr float kFullGiftBox = 0.98f;
constexpr float kSequenceDelay = 1.0f;

const char* LevelType(bool bonus) {
  return bonus ? "bonus" : "regular";
}

// Filter is a template parameter, so the call to Get needs the template keyword to parse.
template <class Filter>
void LockSlingshots(Filter& slingshots, bool locked) {
  for (ecs::Entity e : slingshots) slingshots.template Get<Slingshot>(e).ControllLocked = locked;
}

}  // namespace

// [Section] Next level

NextLevelStateProcessing::NextLevelStateProcessing(
    std::shared_ptr<economy::PlayerRewardGroup> rewards,
    std::shared_ptr<ads::InterstitialShowDecider> decider)
    : _rewards(std::move(rewards)), _decider(std::move(decider)) {}

// Handles two separate moments. The spawned branch comes first, so the level requested further
// down is picked up by a later Run, not by this one.
void NextLevelStateProcessing::Run(ecs::Systems& systems) {
  ecs::World& world = systems.GetWorld();
  if (!_levelSpawned.IsEmpty() && !_nextLevel.IsEmpty()) {
    UICoreECS::RequestScreen(world, UICoreECS::MainScreens::TTS);
    _roundData->Reset();
    // The total is a snapshot of the Block entities present now, so the level's blocks must exist
    // by the time the spawned signal is seen.
    if (!_bonus.IsEmpty())
      for (ecs::Entity e : _bonus) _bonus.Get<BonusLevelTag>(e).TotalBlocks = _blocks.Count();
  }
  if (_signal.IsEmpty()) return;
  _decider->ShowInterstitial();
  // The flag is cleared after the call above, so ShowInterstitial still runs with the value left
  // by the previous round.
  _decider->SetRewardedGranted(false);
  if (services::ConnectionCheck* check = services::ConnectionCheck::InLoadedScenes())
    check->LevelChange();
  world.Add<SpawnLevelSignal>(world.NewEntity());
  // The transfer has to precede ClearReward; the other way round there would be no reward left to
  // hand over.
  _wallets->TransitRewardToPlayer();
  _wallets->ClearReward();
  UICoreECS::RequestHide(world, UICoreECS::Layers::MainLayer);
  UICoreECS::RequestHide(world, UICoreECS::Layers::RoundCompletedSequence);
  UICoreECS::SignalUIUpdate(world);
  _endBack->Hide();
  // Both values return to zero together, so the new box does not start with a previous progress
  // above its current one.
  if (_rewards->GiftBoxProgress > kFullGiftBox) {
    _rewards->PrevGiftBoxProgress = 0;
    _rewards->GiftBoxProgress = 0;
  }
}

// [Section] Game play

void GamePlayStateProcessing::Run(ecs::Systems& systems) {
  if (_signal.IsEmpty()) return;
  ecs::World& world = systems.GetWorld();
  UICoreECS::RequestScreen(world, UICoreECS::MainScreens::GamePlay);
  UICoreECS::SignalUIUpdate(world);
  // The offer starts with the second loss in a row: a count of 1 shows nothing, 2 shows the panel.
  // A win sets the count back to 0.
  if (_session->FailedLevelsInRow > 1)
    for (ecs::Entity e : _skipLevel)
      if (gameui::SkipLevelPanel* panel = _skipLevel.Get<SkipLevelView>(e).View.Get())
        panel->Show();
  // Undoes the lock that either round-end state put on the slingshots.
  LockSlingshots(_slingShot, false);
  _analytics->LevelStart(_progression->CurrentLevel, _progression->LastSpawnedLevel,
                         LevelType(!_bonus.IsEmpty()));
}

// [Section] Round completed

RoundCompletedStateProcessing::RoundCompletedStateProcessing(
    std::shared_ptr<economy::PlayerRewardGroup> rewards,
    std::shared_ptr<gameui::PlayerSettings> settings)
    : _rewards(std::move(rewards)), _settings(std::move(settings)) {}

// The delay check sits before the entry handling and works on frames after the entry; the entry
// itself only records the time and re-arms the sequence.
void RoundCompletedStateProcessing::Run(ecs::Systems& systems) {
  ecs::World& world = systems.GetWorld();
  const bool bonus = !_bonus.IsEmpty();
  // With an entry at 20.0 the sequence waits through 21.0, since the comparison is strict, and
  // starts on the first later frame. sequenceSet keeps the following frames from starting it
  // again.
  if (!_inState.IsEmpty() && _time->Time - stateEnterTime > kSequenceDelay && !sequenceSet)
    StartSequence(world, bonus);
  if (_signal.IsEmpty()) return;
  sequenceSet = false;
  UICoreECS::RequestScreen(world, UICoreECS::MainScreens::RoundCompleted);
  Enter(bonus);
}

void RoundCompletedStateProcessing::StartSequence(ecs::World& world, bool bonus) {
  _endBack->Show();
  LockSlingshots(_slingshot, true);
  // The runner is shared with the failed state, so world, sequence and position are all set anew
  // before MoveNext takes the first step.
  _runner->SetTargetWorld(world)
      .SetSequence(bonus ? _sequences->OnBonusRoundCompleted : _sequences->OnRegularRoundCompleted)
      .ResetStateID()
      .MoveNext();
  sequenceSet = true;
}

// Runs once per win. Advancing and saving here, ahead of the delayed sequence, keeps the level
// gained even if the player leaves during the wait.
void RoundCompletedStateProcessing::Enter(bool bonus) {
  LevelProgressionInfo& progression = *_progression;
  progression.CurrentLevel += 1;
  progression.Save();
  _session->FailedLevelsInRow = 0;
  _session->PassedLevelsInSession += 1;
  progression.IsWin = true;
  // Receives the number already advanced: winning level 7 passes 8. Bonus levels add no progress.
  if (!bonus) _rewards->AddLevelProgress(progression.CurrentLevel);
  stateEnterTime = _time->Time;
  if (_settings->VibroEnbaled) engine::Haptics::Play(engine::HapticPattern::Success);
  // CurrentLevel has moved on by now, so one is subtracted to match the number LevelStart sent: 7
  // at the start, 7 at the finish.
  _analytics->LevelFinish(progression.CurrentLevel - 1, progression.LastSpawnedLevel,
                          LevelType(bonus), true, 100);
  if (auto* scene = core::SceneContainer::Instance())
    scene->Component<gameui::AudioGroup>()->PlaySound(0);
}

// [Section] Round failed

void RoundFailedStateProcessing::Run(ecs::Systems& systems) {
  // Acts only on entry and starts the sequence without the delay a win has. The analytics report
  // is left to RoundFailedEventTracker, which sends it when the next level is entered.
  if (_signal.IsEmpty()) return;
  const bool bonus = !_bonus.IsEmpty();
  _runner->SetTargetWorld(systems.GetWorld())
      .SetSequence(bonus ? _sequences->OnBonusRoundFailed : _sequences->OnRegularRoundFailed)
      .ResetStateID()
      .MoveNext();
  // Besides the skip offer, this count decides whether GenericColorsSystem changes the theme,
  // which it holds back while the count is above zero.
  _session->FailedLevelsInRow += 1;
  _endBack->Show();
  LockSlingshots(_slingShot, true);
}

}  // namespace game
