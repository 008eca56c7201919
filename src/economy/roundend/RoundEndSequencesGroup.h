#pragma once

#include <memory>

#include "economy/roundend/RoundEndSequenceSO.h"
#include "engine/assets/Asset.h"

namespace economy {

// The sequences of the four round outcomes.
class RoundEndSequencesGroup : public engine::Asset {
 public:
  std::shared_ptr<RoundEndSequenceSO> OnBonusRoundCompleted;
  std::shared_ptr<RoundEndSequenceSO> OnBonusRoundFailed;
  std::shared_ptr<RoundEndSequenceSO> OnRegularRoundCompleted;
  std::shared_ptr<RoundEndSequenceSO> OnRegularRoundFailed;

  template <class D>
  static void Describe(D& d) {
    d.Field("OnBonusRoundCompleted", &RoundEndSequencesGroup::OnBonusRoundCompleted);
    d.Field("OnBonusRoundFailed", &RoundEndSequencesGroup::OnBonusRoundFailed);
    d.Field("OnRegularRoundCompleted", &RoundEndSequencesGroup::OnRegularRoundCompleted);
    d.Field("OnRegularRoundFailed", &RoundEndSequencesGroup::OnRegularRoundFailed);
  }

  // Reports outcomes left without a sequence; the runner then logs its no-sequence error.
  void OnLoaded() override;
};

}  // namespace economy
