#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ads/AdActionStorage.h"
#include "ads/IAdsService.h"
#include "ads/IConsentGate.h"
#include "ads/IRewardedAdEvents.h"
#include "ads/MediationAdsConfig.h"
#include "engine/core/Behaviour.h"
#include "engine/platform/DeviceLocale.h"
#include "engine/routines/Routine.h"
#include "sdk/AttributionSettings.h"
#include "sdk/IAttributionSdk.h"
#include "sdk/IHeaderBidder.h"
#include "sdk/IMediationSdk.h"
#include "sdk/ISocialSdk.h"
#include "services/analytics/IAnalyticsProvider.h"
#include "ui/settings/PrivacyPolicyWindow.h"

namespace ads {

class InterstitialShowDecider;

// The SDKs the service talks to, handed over by the composition root before Init.
struct AdSdks {
  std::shared_ptr<sdk::IMediationSdk> Mediation;
  std::shared_ptr<sdk::IHeaderBidder> Bidder;
  std::shared_ptr<sdk::IAttributionSdk> Attribution;
  std::shared_ptr<sdk::ISocialSdk> Social;
};

// The game's ads service over the mediation SDK. Init brings the SDKs up in order; once the
// SDK is ready it asks for consent where the law wants it, then keeps one interstitial and one
// rewarded video loaded (retrying failed loads after capped, doubling delays), shows a banner
// and accounts every impression's revenue. An earned reward queues the shown request.
class MediationAdsService final : public engine::Behaviour,
                                  public IAdsService,
                                  public IRewardedAdEvents,
                                  public IConsentGate {
 public:
  static constexpr std::array<std::string_view, 30> gdprZones = {
      "AT", "BE", "BG", "CH", "CY", "CZ", "DE", "DK", "EE", "ES", "FI", "FR", "GR", "HR", "HU",
      "IE", "IT", "LT", "LU", "LV", "MT", "NL", "PL", "PT", "RO", "SE", "SI", "SK", "UK", "GB"};
  static constexpr const char* AmountOfAdsKey = "amountOfAds";
  static constexpr const char* TotalRevenueKey = "totalRevenue";
  static constexpr float BannerDelay = 0.4f;
  // Impressions counted before the one that sends the social purchase event.
  static constexpr int ImpressionsPerPurchase = 7;

  template <class D>
  static void Describe(D& d) {
    d.Field("_config", &MediationAdsService::_config);
    d.Field("attributionSettings", &MediationAdsService::attributionSettings);
    d.Field("privacyPolicyWindow", &MediationAdsService::privacyPolicyWindow);
    d.Field("gdprTest", &MediationAdsService::gdprTest);
  }

  void UseSdks(AdSdks sdks) { _sdks = std::move(sdks); }
  // The device's locale and region; without a call, the environment's.
  void SetDeviceLocale(engine::DeviceLocale locale);
  void Init(std::shared_ptr<AdActionStorage> storage,
            std::shared_ptr<InterstitialShowDecider> decider,
            std::shared_ptr<services::IAnalyticsProvider> analytics);

  bool InterstitialAvailvable() const override;
  bool RewardedAvailable() const override;
  void ShowInterstitial(std::shared_ptr<IAdAction> onComplete, std::string_view placement) override;
  void ShowRewarded(std::shared_ptr<IAdAction> onComplete, std::string_view placement) override;
  AdActionStorage* Storage() const { return _storage.get(); }
  engine::Event<>& RewardedAdReceivedReward() override { return _rewardedAdReceivedReward; }

  // Consent is asked in the listed regions (exact, upper-case codes) until given, and always
  // with the test flag.
  static bool ConsentRequired(std::string_view region, bool hasConsent, bool gdprTest);
  // 2, 4, 8, 8, ... s for interstitials; 2, 4, 8, 16, 16, ... s for rewarded videos.
  static float RetryDelay(int attempt, bool rewarded);
  // The amount the social purchase event sends: two decimals, ties to even, at least 0.01.
  static double PurchaseValue(double totalRevenue);

  // Until the ads activate, in a region that asks (or with the test flag); never once the
  // service has found it cannot ask.
  bool ConsentPending() const override;
  bool Activated() const { return _activated; }
  bool IsBannerShowing() const { return isBannerShowing; }
  int InterstitialRetryAttempt() const { return interstitialRetryAttempt; }
  int RewardedRetryAttempt() const { return rewardedRetryAttempt; }
  int AmountOfAds() const { return _amountOfAds; }
  double TotalRevenue() const { return _totalRevenue; }

  void Update() override;
  void OnDestroy() override;

 private:
  void ReadCounters();
  void SetUpBidder();
  void StartAttribution();
  void OnSdkInitialized();
  void LogLocale() const;
  void AskConsent(gameui::PrivacyPolicyWindow& window);
  void Activate();
  void ListenToInterstitials();
  void ListenToRewarded();
  void ListenToRevenue();
  engine::Routine BannerAfterDelay();
  void RequestBannerBid();
  void SetUpBanner();
  void LoadInterstitial();
  void LoadRewarded();
  // The first load of a format asks the bidder first and attaches its answer to the unit.
  void LoadThroughBidder(const sdk::BidRequest& request, bool rewarded);
  void LoadUnit(bool rewarded);
  void OnLoadFailed(bool rewarded, const sdk::ErrorInfo& error);
  engine::Routine RetryLoad(float seconds, bool rewarded);
  void OnRewardReceived();
  void OnRevenuePaid(std::string_view adType, const sdk::AdInfo& info);
  static services::AnalyticsParameters PurchaseParameters();
  void CountImpression(double revenue, const std::string& networkName);

  template <class... Args, class Handler>
  void Listen(engine::Event<Args...>& event, Handler handler) {
    const int token = event.Subscribe(std::move(handler));
    _unsubscribe.push_back([&event, token] { event.Unsubscribe(token); });
  }

  std::shared_ptr<MediationAdsConfig> _config;
  engine::Ref<sdk::AttributionSettings> attributionSettings;
  engine::Ref<gameui::PrivacyPolicyWindow> privacyPolicyWindow;
  bool gdprTest = false;

  AdSdks _sdks;
  engine::DeviceLocale _locale;
  bool _localeSet = false;
  // Set when no ad can ever start: nothing may wait for consent then.
  bool _adsOff = false;
  std::shared_ptr<services::IAnalyticsProvider> _analytics;
  std::shared_ptr<InterstitialShowDecider> _interstitialDecider;
  std::shared_ptr<AdActionStorage> _storage;
  std::shared_ptr<IAdAction> _lastAction;
  bool receivedReward = false;
  int interstitialRetryAttempt = 0;
  int rewardedRetryAttempt = 0;
  bool isFirstBidderInterstitialRequest = false;
  bool isFirstBidderRewardedVideoRequest = false;
  int bannerAdRequest = 0;
  bool isBannerShowing = false;
  bool attributionInitialized = false;
  bool _activated = false;
  int _amountOfAds = 0;
  double _totalRevenue = 0;
  // Refilled for each impression: a banner earns in the middle of play.
  services::AnalyticsParameters _purchase = PurchaseParameters();
  engine::Event<> _rewardedAdReceivedReward;
  std::vector<std::function<void()>> _unsubscribe;
};

}  // namespace ads
