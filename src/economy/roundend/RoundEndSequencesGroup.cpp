/*
 * Goes through a small table pairing each outcome's field name with a pointer to that field, and
 * logs one error per empty outcome. Nothing is filled in or changed, so an empty outcome stays
 * null.
 */
#include "economy/roundend/RoundEndSequencesGroup.h"

#include <string>
#include <utility>

#include "engine/core/Log.h"

namespace economy {

void RoundEndSequencesGroup::OnLoaded() {
  const std::pair<const char*, const std::shared_ptr<RoundEndSequenceSO>*> outcomes[] = {
      {"OnBonusRoundCompleted", &OnBonusRoundCompleted},
      {"OnBonusRoundFailed", &OnBonusRoundFailed},
      {"OnRegularRoundCompleted", &OnRegularRoundCompleted},
      {"OnRegularRoundFailed", &OnRegularRoundFailed},
  };
  for (const auto& [name, sequence] : outcomes)
    if (!*sequence)
      engine::Log::Error("RoundEndSequencesGroup '" + Key() + "': " + name +
                         " has no sequence; that round end shows nothing");
}

}  // namespace economy
