/*
 * Drives the round through its states, with one system for each of next level, game play, round
 * completed and round failed. Each system does its main work in the single pass where its state
 * component is accompanied by StateEnter, and otherwise returns early or checks a small follow-up
 * condition. They do not call each other; they cooperate through shared objects such as
 * SessionData, LevelProgressionInfo and the sequence runner. The completed and failed systems
 * write the failure count that game play reads, and they lock the slingshots that game play
 * unlocks.
 */
#pragma once

#include <memory>

#include "ads/InterstitialShowDecider.h"
#include "bridge/time/TimeService.h"
#include "economy/inventory/PlayerRewardGroup.h"
#include "economy/roundend/RoundEndSequenceRunner.h"
#include "economy/roundend/RoundEndSequencesGroup.h"
#include "economy/wallets/WalletsFacade.h"
#include "ecs/Ecs.h"
#include "game/levels/LevelComponents.h"
#include "game/levels/LevelProgressionInfo.h"
#include "game/world/BallComponents.h"
#include "game/world/GameStateComponents.h"
#include "game/world/HudComponents.h"
#include "game/world/LevelObjectComponents.h"
#include "game/world/RoundData.h"
#include "game/world/SessionData.h"
#include "services/analytics/IAnalyticsProvider.h"
#include "ui/hud/RoundEndBackground.h"
#include "ui/settings/PlayerSettings.h"

namespace game {

// Entering the next-level state: interstitial, level request, coin payout, screens; and the
// tap-to-start screen once the requested level has spawned.
class NextLevelStateProcessing final : public ecs::IRunSystem {
 public:
  NextLevelStateProcessing(std::shared_ptr<economy::PlayerRewardGroup> rewards,
                           std::shared_ptr<ads::InterstitialShowDecider> decider);
  void Run(ecs::Systems& systems) override;

 private:
  std::shared_ptr<economy::PlayerRewardGroup> _rewards;
  std::shared_ptr<ads::InterstitialShowDecider> _decider;
  ecs::Filter<ecs::Inc<Block>> _blocks{this};
  // Matches only while StateEnter is present, so the interstitial, payout and spawn request happen
  // once per entry.
  ecs::Filter<ecs::Inc<NextLevelState, StateEnter>> _signal{this};
  ecs::Filter<ecs::Inc<LevelSpawnedSignal>> _levelSpawned{this};
  // Matches for the whole state, not just its entry, because the spawned signal can arrive after
  // StateEnter is gone.
  ecs::Filter<ecs::Inc<NextLevelState>> _nextLevel{this};
  // Used as a flag as well as a list: any entity with the tag makes the current level a bonus
  // level.
  ecs::Filter<ecs::Inc<BonusLevelTag>> _bonus{this};
  ecs::Inject<RoundData> _roundData{this};
  ecs::Inject<gameui::RoundEndBackground> _endBack{this};
  ecs::Inject<economy::WalletsFacade> _wallets{this};
};

// Entering game play: the HUD, the skip offer after repeated failures, the slingshot unlocked.
class GamePlayStateProcessing final : public ecs::IRunSystem {
 public:
  void Run(ecs::Systems& systems) override;

 private:
  ecs::Filter<ecs::Inc<GamePlayState, StateEnter>> _signal{this};
  ecs::Filter<ecs::Inc<Slingshot>> _slingShot{this};
  ecs::Filter<ecs::Inc<SkipLevelView>> _skipLevel{this};
  ecs::Filter<ecs::Inc<BonusLevelTag>> _bonus{this};
  ecs::Inject<services::IAnalyticsProvider> _analytics{this};
  ecs::Inject<LevelProgressionInfo> _progression{this};
  // Read here for the failure count, which the completed state zeroes and the failed state raises.
  ecs::Inject<SessionData> _session{this};
};

// A win: the level advances and is saved at once; one second later the reward sequence starts.
class RoundCompletedStateProcessing final : public ecs::IRunSystem {
 public:
  RoundCompletedStateProcessing(std::shared_ptr<economy::PlayerRewardGroup> rewards,
                                std::shared_ptr<gameui::PlayerSettings> settings);
  void Run(ecs::Systems& systems) override;

 private:
  // Must run at most once per win; Run guards this with sequenceSet.
  void StartSequence(ecs::World& world, bool bonus);
  void Enter(bool bonus);

  std::shared_ptr<economy::PlayerRewardGroup> _rewards;
  std::shared_ptr<gameui::PlayerSettings> _settings;
  ecs::Filter<ecs::Inc<BonusLevelTag>> _bonus{this};
  ecs::Filter<ecs::Inc<RoundCompletedState, StateEnter>> _signal{this};
  // The entry pass is excluded because Enter has not yet recorded the time. On a first win at time
  // 60, 60 - 0 would already exceed the delay and the sequence would start at once.
  ecs::Filter<ecs::Inc<RoundCompletedState>, ecs::Exc<StateEnter>> _inState{this};
  ecs::Filter<ecs::Inc<Slingshot>> _slingshot{this};
  ecs::Inject<LevelProgressionInfo> _progression{this};
  ecs::Inject<services::IAnalyticsProvider> _analytics{this};
  ecs::Inject<gameui::RoundEndBackground> _endBack{this};
  ecs::Inject<SessionData> _session{this};
  ecs::Inject<bridge::TimeService> _time{this};
  ecs::Inject<RoundData> _roundData{this};
  ecs::Inject<economy::RoundEndSequenceRunner> _runner{this};
  ecs::Inject<economy::RoundEndSequencesGroup> _sequences{this};
  // The time of the latest win. Its initial 0 is never compared, since _inState matches only after
  // an entry has set it.
  float stateEnterTime = 0;
  // True from the start of the sequence until the next win is entered, so one win plays one
  // sequence.
  bool sequenceSet = false;
};

// A loss: the failure sequence starts and the slingshot locks; the level stays the same.
class RoundFailedStateProcessing final : public ecs::IRunSystem {
 public:
  void Run(ecs::Systems& systems) override;

 private:
  ecs::Filter<ecs::Inc<BonusLevelTag>> _bonus{this};
  ecs::Filter<ecs::Inc<RoundFailedState, StateEnter>> _signal{this};
  ecs::Filter<ecs::Inc<Slingshot>> _slingShot{this};
  ecs::Inject<gameui::RoundEndBackground> _endBack{this};
  ecs::Inject<SessionData> _session{this};
  ecs::Inject<RoundData> _roundData{this};
  ecs::Inject<economy::RoundEndSequenceRunner> _runner{this};
  ecs::Inject<economy::RoundEndSequencesGroup> _sequences{this};
};

}  // namespace game
