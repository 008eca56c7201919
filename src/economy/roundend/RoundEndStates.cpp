/*
 * Carries out the steps of a round end. Each Apply acts at once and returns true to hold the walk
 * at that step, or false to let it go on. The coins, chests and gift-box steps also set
 * FastLastExecute on the scene's runner, which the closing step reads, so they must come before it
 * in a sequence.
 */
#include "economy/roundend/RoundEndStates.h"

#include "core/container/ProjectContainer.h"
#include "core/container/SceneContainer.h"
#include "economy/rewards/BoxRewardGenerator.h"
#include "economy/rewards/ChestsProgression.h"
#include "economy/roundend/RoundEndSequenceRunner.h"
#include "economy/wallets/WalletsFacade.h"
#include "game/world/RoundData.h"
#include "game/world/StateFactory.h"
#include "services/remoteconfig/RemoteConfigManager.h"
#include "ui/core/ScreenComponents.h"

namespace economy {

namespace {

using UICoreECS::Layers;
using UICoreECS::MainScreens;
using UICoreECS::RoundCompletedScreens;

// Only a runner bound in the scene remembers that a reward screen was shown.
void MarkRewardShown() {
  if (RoundEndSequenceRunner* runner = RoundEndSequenceRunner::InScene())
    runner->FastLastExecute = true;
}

template <class T>
T* InScene() {
  T* found = nullptr;
  if (auto* scene = core::SceneContainer::Instance()) scene->TryGetComponent(found);
  return found;
}

// Hands back shared ownership, so the service stays alive while a step uses it; without a project
// container the result is null.
template <class T>
std::shared_ptr<T> InProject() {
  std::shared_ptr<T> found;
  if (auto* project = core::ProjectContainer::Instance()) project->TryGetComponent(found);
  return found;
}

}  // namespace

bool GrantFixedRoundReward::Apply(ecs::World&) {
  services::RemoteConfigManager* config = services::RemoteConfigManager::Instance();
  // Without a config manager the amount is 0, and a zero or negative amount credits nothing; the
  // walk goes on either way.
  const int amount = config ? config->money_for_level() : 0;
  if (amount > 0)
    if (WalletsFacade* wallets = InScene<WalletsFacade>()) wallets->AddRoundReward(amount);
  return false;
}

bool ShowCoinsRewardScreen::Apply(ecs::World& world) {
  UICoreECS::RequestScreen(world, RoundCompletedScreens::BonusCoins);
  MarkRewardShown();
  return true;
}

bool ShowChestsRewardScreen::Apply(ecs::World& world) {
  auto chests = InProject<ChestsProgression>();
  // Leaves before the reward mark is set, so a skipped chests screen does not count as a reward
  // shown.
  if (!chests || !chests->CanOpen()) return false;
  UICoreECS::RequestScreen(world, RoundCompletedScreens::Chests);
  MarkRewardShown();
  return true;
}

bool ShowGiftBoxScreen::Apply(ecs::World& world) {
  auto boxes = InProject<BoxRewardGenerator>();
  if (!boxes || !boxes->HasRegularItem) return false;
  UICoreECS::RequestScreen(world, RoundCompletedScreens::GiftBox);
  MarkRewardShown();
  return true;
}

bool ShowGetBallsScreen::Apply(ecs::World& world) {
  game::RoundData* round = InScene<game::RoundData>();
  if (!round || round->GetBallsProposed) return false;
  UICoreECS::RequestScreen(world, MainScreens::GetBalls);
  // Remembered in the round data, so a later walk over the same data returns false at the check
  // above and makes no second offer.
  round->GetBallsProposed = true;
  return true;
}

bool ShowScreenSequenceState::Apply(ecs::World& world) {
  UICoreECS::RequestScreen(world, Layer, SceenID);
  // Inverted on purpose of the return value: TransitToNextState true gives false, and the walk
  // goes on with the screen requested.
  return !TransitToNextState;
}

bool TransitToNextLevelState::Apply(ecs::World& world) {
  RoundEndSequenceRunner* runner = RoundEndSequenceRunner::InScene();
  // A missing runner counts as no reward shown and leads to the empty screen.
  if (runner && runner->FastLastExecute)
    game::StateFactory::CreateState<game::NextLevelState>(world);
  else
    UICoreECS::RequestScreen(world, RoundCompletedScreens::EmptyScreen);
  return true;
}

}  // namespace economy
