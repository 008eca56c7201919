#pragma once

#include <memory>

#include "ads/AdActionStorage.h"
#include "ads/IAdsService.h"
#include "ads/IRewardedAdEvents.h"

namespace ads {

// An ads service without an ad network: every ad is available, shows nothing and completes at
// once, so the whole grant pipeline runs on a desktop. Every reward is announced as a real
// service announces its network's.
class NoAdsService final : public IAdsService, public IRewardedAdEvents {
 public:
  explicit NoAdsService(std::shared_ptr<AdActionStorage> storage) : _storage(std::move(storage)) {}

  bool InterstitialAvailvable() const override { return true; }
  bool RewardedAvailable() const override { return true; }
  // Also restores the time scale to 1, as a real service does when the ad closes; the
  // interstitial policy freezes game time while an interstitial covers the game.
  void ShowInterstitial(std::shared_ptr<IAdAction> onComplete, std::string_view placement) override;
  void ShowRewarded(std::shared_ptr<IAdAction> onComplete, std::string_view placement) override;

  engine::Event<>& RewardedAdReceivedReward() override { return _rewarded; }

  AdActionStorage& Storage() const { return *_storage; }

 private:
  std::shared_ptr<AdActionStorage> _storage;
  engine::Event<> _rewarded;
};

}  // namespace ads
