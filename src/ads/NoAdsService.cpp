#include "ads/NoAdsService.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace ads {

void NoAdsService::ShowInterstitial(std::shared_ptr<IAdAction> onComplete, std::string_view) {
  engine::Log::Info("Interstitial show");
  if (_storage) _storage->RegisterAction(std::move(onComplete));
  engine::Time::SetScale(1);
}

void NoAdsService::ShowRewarded(std::shared_ptr<IAdAction> onComplete, std::string_view) {
  engine::Log::Info("Rewarded shown");
  if (_storage) _storage->RegisterAction(std::move(onComplete));
  _rewarded.Invoke();
}

}  // namespace ads
