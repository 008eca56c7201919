#pragma once

#include "economy/roundend/IRoundEndSequence.h"
#include "engine/assets/Asset.h"

namespace economy {

// Base of every round-end state asset.
class RoundEndSequenceStateSO : public engine::Asset, public IRoundEndSequenceState {};

}  // namespace economy
