/*
 * Looks up a sequence's states by position and reports empty entries on load.
 */
#include "economy/roundend/RoundEndSequenceSO.h"

#include <string>

#include "engine/core/Log.h"

namespace economy {

IRoundEndSequenceState* RoundEndSequenceSO::Get(int stateId) const {
  if (stateId < 0 || stateId >= Length()) return nullptr;
  return _states[static_cast<size_t>(stateId)].get();
}

void RoundEndSequenceSO::OnLoaded() {
  // Empty entries are reported but kept, so the positions of the other states do not shift.
  for (size_t i = 0; i < _states.size(); ++i)
    if (!_states[i])
      engine::Log::Error("RoundEndSequenceSO '" + Key() + "': _states[" + std::to_string(i) +
                         "] is empty; the sequence passes over it");
}

}  // namespace economy
