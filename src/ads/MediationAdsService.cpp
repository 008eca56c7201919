// Index: [Section] Init, [Section] Consent, [Section] Activation and banner, [Section] Loading,
// [Section] Shows and their events, [Section] Revenue.

#include "ads/MediationAdsService.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "ads/AdPlacements.h"
#include "ads/InterstitialShowDecider.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/platform/PrefsStore.h"

namespace ads {
namespace {

constexpr const char* kOwner = "MediationAdsService";
#ifdef NDEBUG
// With NDEBUG set, the bidder's test mode and logging stay off even when the config asks for them.
constexpr bool kDebugBuild = false;
#else
constexpr bool kDebugBuild = true;
#endif
// This build runs on the phone OS whose ids the config's accessors give.
constexpr bool kOtherPhoneOs = false;
// The banner size goes only into the bid request. The height kept clear on screen comes from the
// mediation SDK in Update.
constexpr int kBannerWidth = 320;
constexpr int kBannerHeight = 50;
constexpr int kVideoWidth = 320;
constexpr int kVideoHeight = 480;
constexpr const char* kBannerPlacement = "banner_ads_loaded";
constexpr const char* kCurrency = "USD";
constexpr const char* kMediationName = "mediation";

std::string Code(const sdk::ErrorInfo& error) {
  return std::to_string(error.Code);
}

// Room for the longest id a network gives, so refilling the parameters makes no memory.
constexpr std::size_t kParameterRoom = 64;

// Assigning into the string already held keeps its reserved room, which putting a new string into
// the variant would give up. The second branch handles a parameter that holds another type.
void SetText(services::AnalyticsParameter& parameter, std::string_view text) {
  if (auto* value = std::get_if<std::string>(&parameter.Value))
    value->assign(text);
  else
    parameter.Value = std::string(text);
}

}  // namespace

// [Section] Init

void MediationAdsService::SetDeviceLocale(engine::DeviceLocale locale) {
  // Marks the locale as given, so Init does not replace it with the environment's. It has to be
  // called before Init for that.
  _locale = std::move(locale);
  _localeSet = true;
}

void MediationAdsService::Init(std::shared_ptr<AdActionStorage> storage,
                               std::shared_ptr<InterstitialShowDecider> decider,
                               std::shared_ptr<services::IAnalyticsProvider> analytics) {
  _storage = std::move(storage);
  _interstitialDecider = std::move(decider);
  _analytics = std::move(analytics);
  if (!_localeSet) SetDeviceLocale(engine::DeviceLocale::FromEnvironment());
  ReadCounters();
  // Without these two no ad can load, so Init stops before any SDK is started. Setting _adsOff
  // makes ConsentPending return false, and nobody waits for a question that will not come.
  if (!_sdks.Mediation || !_config) {
    engine::Log::Error("MediationAdsService: no mediation SDK or no config; no ads will show");
    _adsOff = true;
    return;
  }
  SetUpBidder();
  StartAttribution();
  // Subscribed before InitializeSdk, so an SDK that reports ready from inside that call is still
  // heard. The key is also set before that call.
  Listen(_sdks.Mediation->Events().SdkInitialized,
         [this](const sdk::SdkConfiguration&) { OnSdkInitialized(); });
  _sdks.Mediation->SetIsAgeRestrictedUser(false);
  _sdks.Mediation->SetSdkKey(_config->SdkKey);
  _sdks.Mediation->InitializeSdk();
  engine::DontDestroyOnLoad(&GetObject());
}

void MediationAdsService::ReadCounters() {
  // A stored count of 7 is valid: it means that the next interstitial or rewarded impression sends
  // the purchase event.
  engine::PrefsStore& prefs = engine::Prefs::Store();
  // A count beyond the batch could never trigger the purchase event again.
  _amountOfAds = prefs.Read(kOwner, AmountOfAdsKey, 0, {0, ImpressionsPerPurchase});
  _totalRevenue = prefs.Read(kOwner, TotalRevenueKey, 0.0f, {0.0f, FLT_MAX});
}

void MediationAdsService::SetUpBidder() {
  sdk::IHeaderBidder* bidder = _sdks.Bidder.get();
  // Setting both flags marks the bidder round as done, so LoadInterstitial and LoadRewarded go
  // straight to LoadUnit. LoadThroughBidder uses the bidder pointer without a check and relies on
  // this.
  if (!bidder || _config->BidderAppId().empty()) {
    isFirstBidderInterstitialRequest = true;
    isFirstBidderRewardedVideoRequest = true;
    return;
  }
  bidder->Initialize(_config->BidderAppId());
  bidder->SetTestMode((kDebugBuild || kOtherPhoneOs) && _config->bidderEnableTesting);
  bidder->SetLogging(_config->bidderEnableLogging && kDebugBuild);
  bidder->SetGeoLocation(_config->bidderEnableGeoLocation);
  bidder->SetRichMediaPolicy(sdk::RichMediaPolicy::Custom);
  bidder->SetAdNetworkInfo(kMediationName);
  bidder->SetSupportedRichMediaVersions({"1.0", "2.0", "3.0"});
}

void MediationAdsService::StartAttribution() {
  sdk::IAttributionSdk* attribution = _sdks.Attribution.get();
  sdk::AttributionSettings* settings = attributionSettings.Get();
  // Attribution is optional: with no SDK or no settings it is skipped and Init goes on to the ads.
  // The flag keeps a second call from starting it again.
  if (attributionInitialized || !attribution || !settings) return;
  attribution->SetIsDebug(settings->isDebug);
  // The settings object is handed over a second time, as the third argument, only when conversion
  // data is wanted; otherwise that argument is null.
  attribution->Init(settings->devKey, settings->appID,
                    settings->getConversionData ? settings : nullptr);
  attribution->Start();
  attributionInitialized = true;
}

// [Section] Consent

bool MediationAdsService::ConsentRequired(std::string_view region, bool hasConsent, bool gdprTest) {
  // Without the test flag, "DE" needs consent until it is given, while "US" is not listed and does
  // not. "de" does not match either, because the comparison is exact. The test flag gives true
  // even where consent is stored.
  const bool zone = std::find(gdprZones.begin(), gdprZones.end(), region) != gdprZones.end();
  return (zone && !hasConsent) || gdprTest;
}

bool MediationAdsService::ConsentPending() const {
  if (_activated || _adsOff) return false;
  // This may be asked before Init has settled the locale, so the environment's region is used for
  // the answer without being stored.
  const std::string region =
      _localeSet ? _locale.Region : engine::DeviceLocale::FromEnvironment().Region;
  // Stored consent is only known once the SDK is ready; until then a listed region waits.
  const bool hasConsent =
      _sdks.Mediation && _sdks.Mediation->IsInitialized() && _sdks.Mediation->HasUserConsent();
  return ConsentRequired(region, hasConsent, gdprTest);
}

void MediationAdsService::OnSdkInitialized() {
  const bool consent = _sdks.Mediation->HasUserConsent();
  engine::Log::Info(std::string("User has consented: ") + (consent ? "True" : "False"));
  LogLocale();
  // No ad is loaded before this point. Either no consent is needed and ads start now, or they wait
  // for the window's callback.
  if (!ConsentRequired(_locale.Region, consent, gdprTest)) {
    Activate();
    return;
  }
  if (gameui::PrivacyPolicyWindow* window = privacyPolicyWindow.Get()) {
    AskConsent(*window);
    return;
  }
  engine::Log::Error(
      "MediationAdsService: consent is needed but there is no consent window; "
      "no ads will load");
  // With no window the consent could not be given, so ConsentPending must stop reporting true or
  // its callers would wait for good.
  _adsOff = true;
}

void MediationAdsService::LogLocale() const {
  auto known = [](const std::string& text) { return text.empty() ? std::string("unknown") : text; };
  engine::Log::Info("Region: " + known(_locale.Region));
  engine::Log::Info("Language: " + known(_locale.Language));
  engine::Log::Info("Currency code: " + known(_locale.CurrencyCode));
  engine::Log::Info("Currency symbol: " + known(_locale.CurrencySymbol));
  engine::Log::Info("Region info, current region: " + known(_locale.Name));
}

void MediationAdsService::AskConsent(gameui::PrivacyPolicyWindow& window) {
  window.GetObject().SetActive(true);
  // The callback holds checked references instead of raw pointers, because the window may run it
  // after the service or the window itself is gone.
  engine::Ref<MediationAdsService> self(this);
  engine::Ref<gameui::PrivacyPolicyWindow> shown(&window);
  window.Init([self, shown] {
    MediationAdsService* service = self.Get();
    // A second run of the callback ends here, since the first has already activated the ads.
    if (!service || service->_activated) return;
    // Consent is recorded before Activate, so the first load requests are made with it in place.
    service->_sdks.Mediation->SetHasUserConsent(true);
    service->Activate();
    if (gameui::PrivacyPolicyWindow* w = shown.Get()) w->GetObject().SetActive(false);
  });
}

// [Section] Activation and banner

void MediationAdsService::Activate() {
  // A second pass would subscribe the handlers twice, and each impression's revenue would then be
  // counted twice.
  if (_activated) return;
  _activated = true;
  // For both formats the handlers are attached before the first load, so a result that arrives
  // during the load call is not lost.
  ListenToInterstitials();
  LoadInterstitial();
  ListenToRewarded();
  LoadRewarded();
  StartRoutine(BannerAfterDelay());
  ListenToRevenue();
  engine::Log::Info("Ads activated");
}

engine::Routine MediationAdsService::BannerAfterDelay() {
  co_await engine::WaitForSeconds(BannerDelay);
  Listen(_sdks.Mediation->Events().BannerLoaded, [](const std::string&, const sdk::AdInfo&) {});
  RequestBannerBid();
}

// The bid only decides which extra parameter the ad unit carries. A missing bidder, a refused
// request, a won bid and a failed one all lead to SetUpBanner, so the banner does not depend on
// winning.
void MediationAdsService::RequestBannerBid() {
  sdk::IHeaderBidder* bidder = _sdks.Bidder.get();
  if (!bidder) {
    SetUpBanner();
    return;
  }
  // A nonzero id belongs to an earlier request, which is cancelled so that two answers do not both
  // set up a banner.
  if (bannerAdRequest != 0) bidder->Cancel(bannerAdRequest);
  engine::Ref<MediationAdsService> self(this);
  // Copied because the callbacks capture it and may run after this method has returned.
  const std::string unit = _config->BannerAdUnitId();
  std::string error;
  bannerAdRequest = bidder->RequestBid(
      {sdk::BidFormat::Banner, _config->BidderBannerId(), kBannerWidth, kBannerHeight},
      [self, unit](const sdk::BidResponse& response) {
        if (MediationAdsService* service = self.Get()) {
          // The payload is attached to the unit before SetUpBanner creates the banner, so the bid
          // is already in place at creation.
          service->_sdks.Mediation->SetBannerExtraParameter(unit, sdk::BidResponseKey,
                                                            response.Payload);
          service->SetUpBanner();
        }
      },
      [self, unit](const sdk::BidError& bidError) {
        if (MediationAdsService* service = self.Get()) {
          engine::Log::Error("Banner bid failed with error code: " + std::to_string(bidError.Code) +
                             " " + bidError.Message);
          service->_sdks.Mediation->SetBannerExtraParameter(unit, sdk::BidErrorKey,
                                                            bidError.Message);
          service->SetUpBanner();
        }
      },
      error);
  // An id of 0 is taken as a refusal, so the banner is set up here instead of waiting for an
  // answer.
  if (bannerAdRequest == 0) {
    engine::Log::Error("Banner bid request could not be made: " + error);
    SetUpBanner();
  }
}

void MediationAdsService::SetUpBanner() {
  sdk::IMediationSdk& mediation = *_sdks.Mediation;
  const std::string& unit = _config->BannerAdUnitId();
  mediation.CreateBanner(unit, sdk::BannerPosition::BottomCenter);
  mediation.SetBannerBackgroundColor(unit, {0, 0, 0, 1});
  mediation.ShowBanner(unit);
  // From now on Update reports the banner's height to the screen, and OnDestroy knows it has to
  // take it back.
  isBannerShowing = true;
}

// The screens' safe area keeps clear of the banner, whatever size the window has.
void MediationAdsService::Update() {
  if (isBannerShowing) engine::Screen::SetCoveredBottom(_sdks.Mediation->BannerHeight());
}

void MediationAdsService::OnDestroy() {
  // The SDK handlers capture this as a raw pointer, so they must be detached before the object
  // goes. The stored functions also refer to the SDK's events, which _sdks keeps alive until then.
  for (auto& unsubscribe : _unsubscribe) unsubscribe();
  _unsubscribe.clear();
  // Gives the strip under the banner back to the screens, which would otherwise go on avoiding it.
  // Without a current runtime this step is left out.
  if (isBannerShowing && engine::Runtime::Current()) engine::Screen::SetCoveredBottom(0);
}

// [Section] Loading

void MediationAdsService::LoadInterstitial() {
  // Despite its name, the flag is true once the bidder round has been used or skipped. From then
  // on interstitials load straight from the mediation SDK.
  if (isFirstBidderInterstitialRequest) {
    LoadUnit(false);
    return;
  }
  // Set before the request goes out, so a retry after a failed load does not ask the bidder again.
  isFirstBidderInterstitialRequest = true;
  LoadThroughBidder({sdk::BidFormat::Interstitial, _config->BidderInterstitialId(), 0, 0}, false);
}

void MediationAdsService::LoadRewarded() {
  if (isFirstBidderRewardedVideoRequest) {
    LoadUnit(true);
    return;
  }
  // Rewarded videos have a flag of their own, so each format gets one bidder round regardless of
  // the other.
  isFirstBidderRewardedVideoRequest = true;
  LoadThroughBidder({sdk::BidFormat::Video, _config->BidderRewardedId(), kVideoWidth, kVideoHeight},
                    true);
}

// A won bid, a failed bid and a refused request all end in LoadUnit, so losing the bid does not
// cost the ad. The answer is attached as an extra parameter before the load, because the load is
// what should use it.
void MediationAdsService::LoadThroughBidder(const sdk::BidRequest& request, bool rewarded) {
  engine::Ref<MediationAdsService> self(this);
  // Shared by both callbacks, which differ only in key and text. The service is looked up again
  // because it may have been destroyed while the bid was running.
  auto attach = [self, rewarded](std::string_view key, const std::string& value) {
    MediationAdsService* service = self.Get();
    if (!service) return;
    sdk::IMediationSdk& mediation = *service->_sdks.Mediation;
    if (rewarded)
      mediation.SetRewardedExtraParameter(service->_config->RewardedAdUnitId(), key, value);
    else
      mediation.SetInterstitialExtraParameter(service->_config->InterstitialAdUnitId(), key, value);
    service->LoadUnit(rewarded);
  };
  std::string error;
  const int id = _sdks.Bidder->RequestBid(
      request,
      [attach](const sdk::BidResponse& response) { attach(sdk::BidResponseKey, response.Payload); },
      [attach](const sdk::BidError& bidError) { attach(sdk::BidErrorKey, bidError.Message); },
      error);
  if (id == 0) {
    engine::Log::Error("Bid request could not be made: " + error);
    LoadUnit(rewarded);
  }
}

void MediationAdsService::LoadUnit(bool rewarded) {
  if (rewarded)
    _sdks.Mediation->LoadRewarded(_config->RewardedAdUnitId());
  else
    _sdks.Mediation->LoadInterstitial(_config->InterstitialAdUnitId());
}

// The exponent is capped, not the delay. On the sixth failure in a row an interstitial gives
// min(3, 6) = 3, so 8 seconds, and a rewarded video gives min(4, 6) = 4, so 16 seconds.
float MediationAdsService::RetryDelay(int attempt, bool rewarded) {
  return std::pow(2.0f, static_cast<float>(std::min(rewarded ? 4 : 3, attempt)));
}

void MediationAdsService::OnLoadFailed(bool rewarded, const sdk::ErrorInfo& error) {
  // A reference, so the increment changes the member. Each format counts its own failures, and its
  // loaded event sets the count back to 0.
  int& attempt = rewarded ? rewardedRetryAttempt : interstitialRetryAttempt;
  // Counted before the delay is worked out, so the first failure waits 2 seconds; an attempt of 0
  // would give 1.
  ++attempt;
  const float delay = RetryDelay(attempt, rewarded);
  engine::Log::Info(std::string(rewarded ? "Rewarded ad failed to load with error code: "
                                         : "Interstitial failed to load with error code: ") +
                    Code(error));
  engine::Log::Info("Interstitial load retry delay is " + engine::ShortestText(delay));
  StartRoutine(RetryLoad(delay, rewarded));
}

// Reloading goes through the same entry points as the first load. The bidder flag is set by then,
// so the retry ends in LoadUnit, and another failure starts the next, longer wait.
engine::Routine MediationAdsService::RetryLoad(float seconds, bool rewarded) {
  co_await engine::WaitForSeconds(seconds);
  if (rewarded)
    LoadRewarded();
  else
    LoadInterstitial();
}

// [Section] Shows and their events

bool MediationAdsService::InterstitialAvailvable() const {
  // Both pointers are checked because this can be asked when Init has turned the ads off for lack
  // of one of them.
  return _sdks.Mediation && _config &&
         _sdks.Mediation->IsInterstitialReady(_config->InterstitialAdUnitId());
}

bool MediationAdsService::RewardedAvailable() const {
  return _sdks.Mediation && _config &&
         _sdks.Mediation->IsRewardedReady(_config->RewardedAdUnitId());
}

void MediationAdsService::ShowInterstitial(std::shared_ptr<IAdAction> onComplete,
                                           std::string_view placement) {
  _lastAction = std::move(onComplete);
  if (InterstitialAvailvable())
    _sdks.Mediation->ShowInterstitial(_config->InterstitialAdUnitId(), placement);
}

void MediationAdsService::ShowRewarded(std::shared_ptr<IAdAction> onComplete,
                                       std::string_view placement) {
  // Kept for OnRewardReceived, which queues it once the reward is earned. It replaces the previous
  // action even when no video is ready.
  _lastAction = std::move(onComplete);
  if (!RewardedAvailable()) return;
  _sdks.Mediation->ShowRewarded(_config->RewardedAdUnitId(), placement);
  receivedReward = false;
}

void MediationAdsService::ListenToInterstitials() {
  sdk::MediationEvents& events = _sdks.Mediation->Events();
  // A successful load ends the run of failures, so the next failure starts again at 2 seconds.
  Listen(events.InterstitialLoaded, [this](const std::string&, const sdk::AdInfo&) {
    interstitialRetryAttempt = 0;
    engine::Log::Info("Interstitial loaded");
  });
  Listen(events.InterstitialLoadFailed,
         [this](const std::string&, const sdk::ErrorInfo& error) { OnLoadFailed(false, error); });
  Listen(events.InterstitialDisplayFailed,
         [this](const std::string&, const sdk::ErrorInfo& error, const sdk::AdInfo&) {
           if (_analytics) _analytics->VideAdsStarted("cancel");
           engine::Log::Info("Interstitial failed to display with error code: " + Code(error));
           LoadInterstitial();
           // The decider sets the time scale to 0 before the show. Both endings, a failed display
           // and a closed ad, must set it back to 1 or the game would stay frozen.
           engine::Time::SetScale(1);
         });
  Listen(events.InterstitialHidden, [this](const std::string&, const sdk::AdInfo&) {
    engine::Log::Info("Interstitial dismissed");
    if (_analytics) {
      _analytics->VideAdsStarted("start");
      _analytics->VideoAdsWatch(placements::Interstitial, placements::AdOnNextLevel,
                                placements::Watched);
    }
    // The next interstitial is requested as soon as this one closes, to have one ready by the next
    // level transition.
    LoadInterstitial();
    engine::Time::SetScale(1);
  });
}

// Unlike the interstitial handlers, these leave the time scale alone, since ShowRewarded does not
// freeze it.
void MediationAdsService::ListenToRewarded() {
  sdk::MediationEvents& events = _sdks.Mediation->Events();
  Listen(events.RewardedLoaded, [this](const std::string&, const sdk::AdInfo&) {
    rewardedRetryAttempt = 0;
    engine::Log::Info("Rewarded ad loaded");
  });
  Listen(events.RewardedLoadFailed,
         [this](const std::string&, const sdk::ErrorInfo& error) { OnLoadFailed(true, error); });
  Listen(events.RewardedDisplayFailed,
         [this](const std::string&, const sdk::ErrorInfo& error, const sdk::AdInfo&) {
           if (_analytics) _analytics->VideAdsStarted("canceled");
           engine::Log::Info("Rewarded ad failed to display with error code: " + Code(error));
           LoadRewarded();
         });
  Listen(events.RewardedDisplayed, [this](const std::string&, const sdk::AdInfo&) {
    if (_analytics) _analytics->VideAdsStarted("start");
    engine::Log::Info("Rewarded ad displayed");
  });
  Listen(events.RewardedClicked,
         [](const std::string&, const sdk::AdInfo&) { engine::Log::Info("Rewarded ad clicked"); });
  Listen(events.RewardedReceivedReward, [this](const std::string&, const sdk::Reward&,
                                               const sdk::AdInfo&) { OnRewardReceived(); });
  Listen(events.RewardedHidden, [this](const std::string&, const sdk::AdInfo&) {
    engine::Log::Info("Rewarded ad dismissed");
    // Only a video that closes with no reward recorded is reported as canceled.
    if (!receivedReward && _analytics) _analytics->VideoAdsWatch("canceled");
    LoadRewarded();
  });
}

void MediationAdsService::OnRewardReceived() {
  receivedReward = true;
  if (_lastAction) {
    // Queued before the event is raised, so a listener that looks into the storage already finds
    // the action there.
    if (_storage) _storage->RegisterAction(_lastAction);
    _rewardedAdReceivedReward.Invoke();
  }
  // Told even when there is no action to queue: the decider restarts its interval and skips
  // interstitials until its flag is cleared.
  if (_interstitialDecider) _interstitialDecider->RewardedGranted();
  engine::Log::Info("Rewarded ad received reward");
}

// [Section] Revenue

void MediationAdsService::ListenToRevenue() {
  sdk::MediationEvents& events = _sdks.Mediation->Events();
  Listen(events.InterstitialRevenuePaid, [this](const std::string&, const sdk::AdInfo& info) {
    OnRevenuePaid(placements::Interstitial, info);
  });
  Listen(events.RewardedRevenuePaid, [this](const std::string&, const sdk::AdInfo& info) {
    OnRevenuePaid(placements::Rewarded, info);
  });
  Listen(events.BannerRevenuePaid,
         [this](const std::string&, const sdk::AdInfo& info) { OnRevenuePaid("banner", info); });
}

void MediationAdsService::OnRevenuePaid(std::string_view adType, const sdk::AdInfo& info) {
  // NaN is not less than 0, so the finite check is needed to catch it; once added, it would spoil
  // the running total. A revenue of 0 passes and still counts as an impression.
  const double revenue = info.Revenue;
  // The SDK reports -1 when it does not know; no other negative amount is a revenue either.
  if (revenue < 0 || !std::isfinite(revenue)) {
    engine::Log::Error("MediationAdsService: no revenue known for the " + std::string(adType) +
                       " impression of " + info.AdUnitIdentifier);
    return;
  }
  const bool banner = adType == "banner";
  if (_analytics) {
    // The slots are filled by position and must match the order in PurchaseParameters. The
    // seventh, the currency, is set there once and not touched here.
    services::AnalyticsParameters& p = _purchase;
    SetText(p[0], adType);
    p[1].Value = revenue;
    SetText(p[2], _sdks.Mediation->Configuration().CountryCode);
    SetText(p[3], info.NetworkName);
    SetText(p[4], info.AdUnitIdentifier);
    SetText(p[5], banner ? std::string_view(kBannerPlacement) : std::string_view(info.Placement));
    _analytics->TryLogEvent("purchase", p);
  }
  // Banners are logged above but stay out of the batch, so the social event's sum holds only
  // interstitial and rewarded revenue.
  if (!banner) CountImpression(revenue, info.NetworkName);
}

// The order of the entries is what OnRevenuePaid's indexes rely on, so a new parameter belongs at
// the end unless those change too.
services::AnalyticsParameters MediationAdsService::PurchaseParameters() {
  services::AnalyticsParameters parameters = {
      {"adType", std::string()},           {"value", 0.0},
      {"location", std::string()},         {"networkName", std::string()},
      {"adUnitIdentifier", std::string()}, {"placement", std::string()},
      {"currency", std::string(kCurrency)}};
  // Made here, in place: copies of a string do not keep its room.
  for (services::AnalyticsParameter& parameter : parameters)
    if (auto* text = std::get_if<std::string>(&parameter.Value)) text->reserve(kParameterRoom);
  return parameters;
}

double MediationAdsService::PurchaseValue(double totalRevenue) {
  // The default rounding mode rounds ties to even.
  return std::max(0.01, std::nearbyint(totalRevenue * 100.0) / 100.0);
}

// The impression that sends the event counts as the first of the next batch.
void MediationAdsService::CountImpression(double revenue, const std::string& networkName) {
  // Added before the count is tested, so the event includes the impression that triggers it. From
  // an empty count, seven impressions bring it to 7, and the eighth sends the sum of all eight and
  // leaves the count at 1. The next event then comes with the fifteenth.
  _totalRevenue += revenue;
  if (_amountOfAds == ImpressionsPerPurchase) {
    if (_sdks.Social)
      _sdks.Social->LogAppEvent(sdk::ISocialSdk::PurchasedEvent,
                                static_cast<float>(PurchaseValue(_totalRevenue)),
                                {{std::string(sdk::ISocialSdk::ContentIdParameter), networkName},
                                 {std::string(sdk::ISocialSdk::CurrencyParameter), kCurrency}});
    // Sum and count start over even without a social SDK, so the batch does not stay stuck at 7.
    _totalRevenue = 0;
    _amountOfAds = 0;
  }
  // Saved at each counted impression, so a batch carries on after a restart. The total is a double
  // in memory but is stored as a float.
  engine::PrefsStore& prefs = engine::Prefs::Store();
  prefs.SetFloat(TotalRevenueKey, static_cast<float>(_totalRevenue));
  ++_amountOfAds;
  prefs.SetInt(AmountOfAdsKey, _amountOfAds);
  engine::Prefs::Save();
}

}  // namespace ads
