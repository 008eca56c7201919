#pragma once

#include <memory>

#include "core/container/ASOInstaller.h"
#include "economy/roundend/RoundEndSequencesGroup.h"

namespace economy {

// Binds the round-end sequences and a fresh runner; the round systems take both from the
// scene container.
class RoundEndSequencerInstaller : public core::ASOInstaller {
 public:
  template <class D>
  static void Describe(D& d) {
    d.Field("_sequencesGroup", &RoundEndSequencerInstaller::_sequencesGroup);
  }

  void Install(core::IContainer& container) override;
  void SetSequencesGroup(std::shared_ptr<RoundEndSequencesGroup> group) {
    _sequencesGroup = std::move(group);
  }

 private:
  std::shared_ptr<RoundEndSequencesGroup> _sequencesGroup;
};

}  // namespace economy
