#pragma once

#include "engine/core/Event.h"

namespace ads {

// An ads service that announces every earned reward, whatever its placement, for views that
// redraw or close after one. The service bound as IAdsService may also implement this.
class IRewardedAdEvents {
 public:
  virtual ~IRewardedAdEvents() = default;
  virtual engine::Event<>& RewardedAdReceivedReward() = 0;
};

}  // namespace ads
