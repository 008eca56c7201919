#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Ref.h"

namespace sdk {

class TestAdOverlay;
class TestBannerView;

// How the built-in test ad network behaves: the settings asset sets it, `--ads` overrides
// single values ("fill=0.8,latency=1.5,display-fail=0.05"). Chances are 0..1, times seconds of
// real time, revenue USD per impression.
struct TestAdNetworkTuning {
  // The chance that a load (or a bid) fills.
  float Fill = 0.9f;
  // The mean time a load, a bid or the initialisation takes; each one draws 0.5 to 1.5 times it.
  float Latency = 1.0f;
  // A load that does not fill fails with one of these, drawn evenly.
  std::vector<int> ErrorCodes{204};
  // The chance that showing a loaded ad fails.
  float DisplayFail = 0.02f;
  float RevenueMin = 0.002f;
  float RevenueMax = 0.03f;
  // The chance that an impression's revenue is not known (reported as -1).
  float RevenueUnknown = 0;
  // How long an interstitial plays before it can be closed, and how long a rewarded video
  // plays until it has earned its reward.
  float InterstitialCloseAfter = 3;
  float RewardedLength = 6;
  // Seconds between banner impressions.
  float BannerRefresh = 30;
  std::string NetworkName = "TestNetwork";
  // Where the network places the device; empty: the device's own region.
  std::string CountryCode;

  template <class D>
  static void Describe(D& d) {
    using S = TestAdNetworkTuning;
    d.Field("Fill", &S::Fill);
    d.Field("Latency", &S::Latency);
    d.Field("ErrorCodes", &S::ErrorCodes);
    d.Field("DisplayFail", &S::DisplayFail);
    d.Field("RevenueMin", &S::RevenueMin);
    d.Field("RevenueMax", &S::RevenueMax);
    d.Field("RevenueUnknown", &S::RevenueUnknown);
    d.Field("InterstitialCloseAfter", &S::InterstitialCloseAfter);
    d.Field("RewardedLength", &S::RewardedLength);
    d.Field("BannerRefresh", &S::BannerRefresh);
    d.Field("NetworkName", &S::NetworkName);
    d.Field("CountryCode", &S::CountryCode);
  }

  // Applies "key=value,key=value"; keys: fill, latency, errors (codes joined by '/'),
  // display-fail, revenue (MIN..MAX), revenue-unknown, close-after, video-length,
  // banner-refresh, country. Returns what is wrong, or nothing; nothing changes on an error.
  std::string Apply(std::string_view overrides);
  // What is wrong with the values, or nothing.
  std::string Check() const;
};

// The test network's asset: its tuning and the templates it shows ads with.
class TestAdNetworkSettings final : public engine::Asset {
 public:
  TestAdNetworkTuning Tuning;
  engine::Ref<TestAdOverlay> Overlay;
  engine::Ref<TestBannerView> Banner;

  template <class D>
  static void Describe(D& d) {
    d.Field("Tuning", &TestAdNetworkSettings::Tuning);
    d.Field("Overlay", &TestAdNetworkSettings::Overlay);
    d.Field("Banner", &TestAdNetworkSettings::Banner);
  }

  // Tuning out of range is named in one log line and replaced by the defaults.
  void OnLoaded() override;
};

}  // namespace sdk
