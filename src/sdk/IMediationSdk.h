#pragma once

#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace sdk {

// What the mediation SDK says about one ad: the unit, the network that filled it, the placement
// it was shown with and the revenue of its impression in USD (-1 when unknown).
struct AdInfo {
  std::string AdUnitIdentifier;
  std::string NetworkName;
  std::string Placement;
  double Revenue = -1;
};

struct ErrorInfo {
  int Code = 0;
  std::string Message;
};

struct Reward {
  std::string Label;
  int Amount = 0;
};

// The configuration the SDK settles on once initialised.
struct SdkConfiguration {
  // Where the SDK places the device, two upper-case letters.
  std::string CountryCode;
};

enum class BannerPosition { BottomCenter, TopCenter };

// Every notification of the mediation SDK, raised on the main thread. Ad-unit events carry the
// unit id first.
struct MediationEvents {
  engine::Event<const SdkConfiguration&> SdkInitialized;

  engine::Event<const std::string&, const AdInfo&> InterstitialLoaded;
  engine::Event<const std::string&, const ErrorInfo&> InterstitialLoadFailed;
  engine::Event<const std::string&, const AdInfo&> InterstitialDisplayed;
  engine::Event<const std::string&, const ErrorInfo&, const AdInfo&> InterstitialDisplayFailed;
  engine::Event<const std::string&, const AdInfo&> InterstitialClicked;
  engine::Event<const std::string&, const AdInfo&> InterstitialHidden;
  engine::Event<const std::string&, const AdInfo&> InterstitialRevenuePaid;

  engine::Event<const std::string&, const AdInfo&> RewardedLoaded;
  engine::Event<const std::string&, const ErrorInfo&> RewardedLoadFailed;
  engine::Event<const std::string&, const AdInfo&> RewardedDisplayed;
  engine::Event<const std::string&, const ErrorInfo&, const AdInfo&> RewardedDisplayFailed;
  engine::Event<const std::string&, const AdInfo&> RewardedClicked;
  engine::Event<const std::string&, const AdInfo&> RewardedHidden;
  engine::Event<const std::string&, const Reward&, const AdInfo&> RewardedReceivedReward;
  engine::Event<const std::string&, const AdInfo&> RewardedRevenuePaid;

  engine::Event<const std::string&, const AdInfo&> BannerLoaded;
  engine::Event<const std::string&, const ErrorInfo&> BannerLoadFailed;
  engine::Event<const std::string&, const AdInfo&> BannerRevenuePaid;
};

// The ad mediation SDK as the game uses it: initialisation and privacy, one interstitial and
// one rewarded unit loaded and shown by id, a banner, and the notifications above. Extra
// parameters attach outside data (a header bidder's response) to a unit's next load.
class IMediationSdk {
 public:
  virtual ~IMediationSdk() = default;

  virtual void SetIsAgeRestrictedUser(bool restricted) = 0;
  virtual void SetSdkKey(std::string_view key) = 0;
  virtual void InitializeSdk() = 0;
  virtual bool IsInitialized() const = 0;
  virtual void SetHasUserConsent(bool consent) = 0;
  virtual bool HasUserConsent() const = 0;
  virtual SdkConfiguration Configuration() const = 0;

  virtual bool IsInterstitialReady(std::string_view adUnitId) const = 0;
  virtual void LoadInterstitial(std::string_view adUnitId) = 0;
  virtual void ShowInterstitial(std::string_view adUnitId, std::string_view placement) = 0;
  virtual void SetInterstitialExtraParameter(std::string_view adUnitId, std::string_view key,
                                             std::string_view value) = 0;

  virtual bool IsRewardedReady(std::string_view adUnitId) const = 0;
  virtual void LoadRewarded(std::string_view adUnitId) = 0;
  virtual void ShowRewarded(std::string_view adUnitId, std::string_view placement) = 0;
  virtual void SetRewardedExtraParameter(std::string_view adUnitId, std::string_view key,
                                         std::string_view value) = 0;

  virtual void CreateBanner(std::string_view adUnitId, BannerPosition position) = 0;
  virtual void SetBannerBackgroundColor(std::string_view adUnitId, engine::Color color) = 0;
  virtual void SetBannerExtraParameter(std::string_view adUnitId, std::string_view key,
                                       std::string_view value) = 0;
  virtual void ShowBanner(std::string_view adUnitId) = 0;
  virtual void HideBanner(std::string_view adUnitId) = 0;
  // Screen pixels the bottom banner covers while shown.
  virtual float BannerHeight() const = 0;

  virtual MediationEvents& Events() = 0;
};

}  // namespace sdk
