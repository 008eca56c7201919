/*
 * Measures game time since _lastShowTime against a remotely set interval and asks the ads service
 * for an interstitial once that has passed. Construction, an earned reward, a show and a
 * dispatched InterstitialAction all write that one timestamp, so each restarts the wait. The
 * action points back to the decider without owning it, and the destructor clears that pointer
 * because others may share the action.
 */
#include "ads/InterstitialShowDecider.h"

#include <charconv>
#include <string>

#include "ads/AdPlacements.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "services/remoteconfig/RemoteConfigDefaults.h"
#include "services/remoteconfig/RemoteConfigManager.h"

namespace ads {
void InterstitialAction::Dispatch(ecs::World&) {
  if (_decider) _decider->_lastShowTime = engine::Time::Seconds();
}

InterstitialShowDecider::InterstitialShowDecider(
    std::shared_ptr<IAdsService> adsService,
    std::shared_ptr<services::IAnalyticsProvider> analytics)
    : _adsService(std::move(adsService)),
      _onShow(std::make_shared<InterstitialAction>(this)),
      _analytics(std::move(analytics)),
      _lastShowTime(engine::Time::Seconds()) {}

InterstitialShowDecider::~InterstitialShowDecider() {
  _onShow->_decider = nullptr;
}

void InterstitialShowDecider::RewardedGranted() {
  _rewardedGranted = true;
  _lastShowTime = engine::Time::Seconds();
}

float InterstitialShowDecider::ShowInterval() {
  if (const auto* remote = services::RemoteConfigManager::Instance())
    return static_cast<float>(remote->inter_timer());
  const int fallback = services::RemoteConfigDefaults{}.default_inter_timer;
  if (!_warnedNoRemoteConfig) {
    _warnedNoRemoteConfig = true;
    engine::Log::Warning("InterstitialShowDecider: no RemoteConfigManager; inter_timer is " +
                         std::to_string(fallback));
  }
  return static_cast<float>(fallback);
}

void InterstitialShowDecider::ShowInterstitial() {
  // Nothing here resets the flag, so calls keep ending at this line, without an analytics event,
  // until SetRewardedGranted(false).
  if (_rewardedGranted) return;
  const float interval = ShowInterval();
  const float now = engine::Time::Seconds();
  // With an interval of 30 and a last show at 100, a call at 129 ends here and one at 130 goes on.
  if (now - _lastShowTime < interval) return;

  engine::Log::Info("Time.time is: " + engine::ShortestText(now));
  engine::Log::Info("_lastShowTime is: " + engine::ShortestText(_lastShowTime));
  engine::Log::Info("showInterDelta is: " + engine::ShortestText(interval));

  // When no ad is ready the event reports false and _lastShowTime stays, so the next call tries
  // again without a new wait.
  bool shown = false;
  if (_adsService && _adsService->InterstitialAvailvable()) {
    _lastShowTime = now;
    // Frozen before the service sees the ad, so a service that closes it at once (NoAdsService)
    // gets the last word on the time scale.
    engine::Time::SetScale(0);
    _adsService->ShowInterstitial(_onShow, placements::AdOnNextLevel);
    shown = true;
  }
  if (_analytics)
    _analytics->VideoAdAvailable(placements::Interstitial, placements::AdOnNextLevel, shown);
}

}  // namespace ads
