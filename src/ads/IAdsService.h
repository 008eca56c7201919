#pragma once

#include <memory>
#include <string_view>

#include "ads/IAdAction.h"

namespace ads {

// Shows interstitials and rewarded videos. Callers ask for availability before showing.
class IAdsService {
 public:
  virtual ~IAdsService() = default;

  virtual bool InterstitialAvailvable() const = 0;
  virtual bool RewardedAvailable() const = 0;
  virtual void ShowInterstitial(std::shared_ptr<IAdAction> onComplete,
                                std::string_view placement) = 0;
  // `onComplete` reaches the action storage only if the reward is earned.
  virtual void ShowRewarded(std::shared_ptr<IAdAction> onComplete, std::string_view placement) = 0;
};

}  // namespace ads
