#pragma once

#include <memory>
#include <vector>

#include "economy/roundend/IRoundEndSequence.h"
#include "economy/roundend/RoundEndSequenceStateSO.h"
#include "engine/assets/Asset.h"

namespace economy {

// A sequence asset: its state assets in the order they are applied.
class RoundEndSequenceSO : public engine::Asset, public IRoundEndSequence {
 public:
  template <class D>
  static void Describe(D& d) {
    d.Field("_states", &RoundEndSequenceSO::_states);
  }

  int Length() const override { return static_cast<int>(_states.size()); }
  IRoundEndSequenceState* Get(int stateId) const override;
  // Reports states left empty in the file; the runner passes over them.
  void OnLoaded() override;

  void SetStates(std::vector<std::shared_ptr<RoundEndSequenceStateSO>> states) {
    _states = std::move(states);
  }

 private:
  std::vector<std::shared_ptr<RoundEndSequenceStateSO>> _states;
};

}  // namespace economy
