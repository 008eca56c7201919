/*
 * Carries the ad SDK key, the ad unit and bidder ids and the bidder switches as an asset, and
 * registers its fields by name through Describe. The ads service reads the ids through accessors
 * that return the Android set, and reads SdkKey and the switches directly. Pointing a build at
 * another set of ids therefore means changing the accessors, not their callers.
 */
#pragma once

#include <string>

#include "engine/assets/Asset.h"

namespace ads {

// The ad SDKs' keys and ids. A new config holds texts asking for the real values, which are set
// in the asset; the accessors give the ids of the phone OS this build is for.
class MediationAdsConfig final : public engine::Asset {
 public:
  std::string SdkKey = "Set the mediation SDK key here";
  std::string AndrouidInterstitialAdUnitId = "Set the interstitial ad unit id here";
  std::string AndrouidRewardedAdUnitId = "Set the rewarded ad unit id here";
  std::string AndroidBannerAdUnitId = "Set the banner ad unit id here";
  std::string IOSInterstitialAdUnitId = "Set the interstitial ad unit id here";
  std::string IOSRewardedAdUnitId = "Set the rewarded ad unit id here";
  std::string IOSBannerADUnitID = "Set the banner ad unit id here";
  // Not used by the game.
  std::string MRecAdUnitId = "Set the medium rectangle ad unit id here";
  // An empty text here makes the service's SetUpBidder leave the bidder uninitialized, and
  // interstitials and rewarded videos then load without a bid.
  std::string bidderAndroidAppID = "Set the header bidder app id here";
  std::string bidderAndroidInterstitialID = "Set the bidder interstitial slot id here";
  std::string bidderAndroidBannerID = "Set the bidder banner slot id here";
  std::string bidderAndroidRewardedID = "Set the bidder rewarded slot id here";
  std::string bidderIosAppID = "Set the header bidder app id here";
  std::string bidderIosInterstitialID = "Set the bidder interstitial slot id here";
  std::string bidderIosBannerID = "Set the bidder banner slot id here";
  std::string bidderIosRewardedID = "Set the bidder rewarded slot id here";
  // Testing and logging reach the bidder only in builds without NDEBUG, whatever is set here. The
  // geo location switch is passed on in all builds.
  bool bidderEnableTesting = false;
  bool bidderEnableLogging = false;
  bool bidderEnableGeoLocation = false;

  // Each string repeats its member's spelling exactly, unusual ones included. A field added above
  // needs its own line here to be described.
  template <class D>
  static void Describe(D& d) {
    using C = MediationAdsConfig;
    d.Field("SdkKey", &C::SdkKey);
    d.Field("AndrouidInterstitialAdUnitId", &C::AndrouidInterstitialAdUnitId);
    d.Field("AndrouidRewardedAdUnitId", &C::AndrouidRewardedAdUnitId);
    d.Field("AndroidBannerAdUnitId", &C::AndroidBannerAdUnitId);
    d.Field("IOSInterstitialAdUnitId", &C::IOSInterstitialAdUnitId);
    d.Field("IOSRewardedAdUnitId", &C::IOSRewardedAdUnitId);
    d.Field("IOSBannerADUnitID", &C::IOSBannerADUnitID);
    d.Field("MRecAdUnitId", &C::MRecAdUnitId);
    d.Field("bidderAndroidAppID", &C::bidderAndroidAppID);
    d.Field("bidderAndroidInterstitialID", &C::bidderAndroidInterstitialID);
    d.Field("bidderAndroidBannerID", &C::bidderAndroidBannerID);
    d.Field("bidderAndroidRewardedID", &C::bidderAndroidRewardedID);
    d.Field("bidderIosAppID", &C::bidderIosAppID);
    d.Field("bidderIosInterstitialID", &C::bidderIosInterstitialID);
    d.Field("bidderIosBannerID", &C::bidderIosBannerID);
    d.Field("bidderIosRewardedID", &C::bidderIosRewardedID);
    d.Field("bidderEnableTesting", &C::bidderEnableTesting);
    d.Field("bidderEnableLogging", &C::bidderEnableLogging);
    d.Field("bidderEnableGeoLocation", &C::bidderEnableGeoLocation);
  }

  // These accessors return references into the asset, so an id that has to outlast it must be
  // copied, as the banner bid does for its callbacks.
  const std::string& InterstitialAdUnitId() const { return AndrouidInterstitialAdUnitId; }
  const std::string& RewardedAdUnitId() const { return AndrouidRewardedAdUnitId; }
  const std::string& BannerAdUnitId() const { return AndroidBannerAdUnitId; }
  const std::string& BidderAppId() const { return bidderAndroidAppID; }
  const std::string& BidderInterstitialId() const { return bidderAndroidInterstitialID; }
  const std::string& BidderBannerId() const { return bidderAndroidBannerID; }
  const std::string& BidderRewardedId() const { return bidderAndroidRewardedID; }
};

}  // namespace ads
