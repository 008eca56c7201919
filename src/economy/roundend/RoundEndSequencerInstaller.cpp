#include "economy/roundend/RoundEndSequencerInstaller.h"

#include "core/container/IContainer.h"
#include "economy/roundend/RoundEndSequenceRunner.h"
#include "engine/core/Log.h"

namespace economy {

void RoundEndSequencerInstaller::Install(core::IContainer& container) {
  std::shared_ptr<RoundEndSequencesGroup> group = _sequencesGroup;
  if (!group) {
    // An empty group keeps the round systems assembling; each round end then reports that
    // it has no sequence.
    engine::Log::Error("RoundEndSequencerInstaller '" + Key() +
                       "': no _sequencesGroup set; round ends show nothing");
    group = std::make_shared<RoundEndSequencesGroup>();
  }
  container.Bind<RoundEndSequencesGroup>(group);
  container.Bind<RoundEndSequenceRunner>(std::make_shared<RoundEndSequenceRunner>());
}

}  // namespace economy
