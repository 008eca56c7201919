#pragma once

#include <memory>

#include "ads/IAdAction.h"
#include "ads/IAdsService.h"
#include "services/analytics/IAnalyticsProvider.h"

namespace ads {

class InterstitialShowDecider;

// Handed to the ads service with every interstitial: restarts the decider's interval.
class InterstitialAction final : public IAdAction {
 public:
  explicit InterstitialAction(InterstitialShowDecider* decider) : _decider(decider) {}
  void Dispatch(ecs::World& world) override;

 private:
  friend class InterstitialShowDecider;
  // Cleared when the decider dies, since a queued action may outlive it.
  InterstitialShowDecider* _decider;
};

// Decides whether a level transition shows an interstitial: only after the remote interval
// "inter_timer" of game time since the last interstitial or earned rewarded video, and never
// right after a level in which a rewarded video was earned. Game time stands still while an
// interstitial covers the game, so that time does not count.
class InterstitialShowDecider {
 public:
  InterstitialShowDecider(std::shared_ptr<IAdsService> adsService,
                          std::shared_ptr<services::IAnalyticsProvider> analytics);
  ~InterstitialShowDecider();
  InterstitialShowDecider(const InterstitialShowDecider&) = delete;
  InterstitialShowDecider& operator=(const InterstitialShowDecider&) = delete;

  // Called on entering the next-level state, before the next level is spawned.
  void ShowInterstitial();
  // A rewarded video's reward was earned.
  void RewardedGranted();

  // The next-level processing clears the flag right after ShowInterstitial.
  bool IsRewardedGranted() const { return _rewardedGranted; }
  void SetRewardedGranted(bool granted) { _rewardedGranted = granted; }
  float LastShowTime() const { return _lastShowTime; }

 private:
  friend class InterstitialAction;
  float ShowInterval();

  std::shared_ptr<IAdsService> _adsService;
  std::shared_ptr<InterstitialAction> _onShow;
  std::shared_ptr<services::IAnalyticsProvider> _analytics;
  float _lastShowTime;
  bool _rewardedGranted = false;
  bool _warnedNoRemoteConfig = false;
};

}  // namespace ads
