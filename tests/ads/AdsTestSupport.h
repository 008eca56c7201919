#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ads/IAdsService.h"
#include "engine/core/Time.h"

namespace adstest {

// Stands in for the ad network: availability is set by the test, a shown interstitial stays
// open until Close(), as a real one does until the player dismisses it.
class ScriptedAdsService final : public ads::IAdsService {
 public:
  bool InterstitialLoaded = true;
  bool RewardedLoaded = true;
  std::vector<std::string> InterstitialPlacements;
  std::shared_ptr<ads::IAdAction> LastAction;

  bool InterstitialAvailvable() const override { return InterstitialLoaded; }
  bool RewardedAvailable() const override { return RewardedLoaded; }
  void ShowInterstitial(std::shared_ptr<ads::IAdAction> onComplete,
                        std::string_view placement) override {
    LastAction = std::move(onComplete);
    InterstitialPlacements.emplace_back(placement);
  }
  void ShowRewarded(std::shared_ptr<ads::IAdAction> onComplete, std::string_view) override {
    LastAction = std::move(onComplete);
  }
  // The player dismissed the interstitial.
  void Close() { engine::Time::SetScale(1); }
};

}  // namespace adstest

#include "ads/AdActionStorage.h"
#include "ads/AdActionsDispatcher.h"
#include "ecs/Ecs.h"
#include "engine/core/Log.h"
#include "engine/platform/PrefsStore.h"
#include "services/analytics/LogAnalyticsProvider.h"
#include "support/GameRuntime.h"
#include "support/TestSupport.h"

namespace adstest {

// A tiny round world: the dispatcher first, then the systems a test adds, with the real
// storage, the logging analytics provider and a preference store in a temporary directory.
class AdsWorld {
 public:
  testsupport::GameRuntime Runtime;
  engine::LogCapture Log;
  testsupport::TempDir Dir;
  ecs::World World;
  ecs::Systems Systems{World};
  std::shared_ptr<ads::AdActionStorage> Storage = std::make_shared<ads::AdActionStorage>(4);
  std::shared_ptr<services::LogAnalyticsProvider> Analytics =
      std::make_shared<services::LogAnalyticsProvider>();

  AdsWorld() {
    Systems.Add<ads::AdActionsDispatcher>(Storage);
    Systems.Inject<services::IAnalyticsProvider>(Analytics);
  }
  ~AdsWorld() { Systems.Destroy(); }

  void Grant(std::shared_ptr<ads::IAdAction> action) { Storage->RegisterAction(std::move(action)); }
  // One frame of the round world.
  void Frame() {
    Runtime.Frame();
    Systems.Run();
  }
  template <class T>
  int CountOf() {
    return World.Filter<ecs::Inc<T>>().Count();
  }
  // Analytics lines reporting a watched rewarded video at `placement`.
  int WatchReports(std::string_view placement) const {
    return Log.Count("Analytics: VideoAdsWatch adType=rewarded adPlacement=" +
                     std::string(placement) + " result=watched");
  }
};

}  // namespace adstest
