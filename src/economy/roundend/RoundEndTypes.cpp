/*
 * Makes the round-end classes known to the type registry, each under a string equal to its class
 * name. Sequences, the group, the installer and the states go in as assets, the button as a
 * component. The runner is absent because the installer creates it in code. A new concrete state
 * needs its own entry here.
 */
#include "economy/roundend/RoundEndTypes.h"

#include "economy/roundend/NextSequenceStateButton.h"
#include "economy/roundend/RoundEndSequenceSO.h"
#include "economy/roundend/RoundEndSequencerInstaller.h"
#include "economy/roundend/RoundEndSequencesGroup.h"
#include "economy/roundend/RoundEndStates.h"
#include "engine/reflect/TypeRegistry.h"

namespace economy {

void RegisterRoundEndTypes(engine::TypeRegistry& r) {
  r.Asset<RoundEndSequenceSO>("RoundEndSequenceSO");
  r.Asset<RoundEndSequencesGroup>("RoundEndSequencesGroup");
  r.Asset<RoundEndSequencerInstaller>("RoundEndSequencerInstaller");
  r.Asset<GrantFixedRoundReward>("GrantFixedRoundReward");
  r.Asset<ShowCoinsRewardScreen>("ShowCoinsRewardScreen");
  r.Asset<ShowChestsRewardScreen>("ShowChestsRewardScreen");
  r.Asset<ShowGiftBoxScreen>("ShowGiftBoxScreen");
  r.Asset<ShowGetBallsScreen>("ShowGetBallsScreen");
  r.Asset<ShowScreenSequenceState>("ShowScreenSequenceState");
  r.Asset<TransitToNextLevelState>("TransitToNextLevelState");
  r.Component<NextSequenceStateButton>("NextSequenceStateButton");
}

}  // namespace economy
