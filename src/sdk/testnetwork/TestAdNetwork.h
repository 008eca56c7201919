#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "sdk/IMediationSdk.h"
#include "sdk/testnetwork/TestAdNetworkSettings.h"
#include "sdk/testnetwork/TestAdOverlay.h"

namespace engine {
class Runtime;
}

namespace sdk {

class TestBannerView;
class TestHeaderBidder;

// One ad unit as the test network sees it.
struct TestAdUnitState {
  std::string Id;
  TestAdFormat Format = TestAdFormat::Interstitial;
  bool Loaded = false;
  bool Loading = false;
  bool Showing = false;
  int Loads = 0;
  // Load failures since the last fill: the retry counter of whoever loads the unit.
  int FailuresInRow = 0;
  int Impressions = 0;
  double Revenue = 0;
  // A bidder's answer is attached for the next load.
  bool BidAttached = false;
};

// What the debug tools show of the test network.
struct TestAdNetworkState {
  bool Initialized = false;
  bool Consent = false;
  std::string CountryCode;
  bool BannerShown = false;
  int Impressions = 0;
  double Revenue = 0;
  std::vector<TestAdUnitState> Units;
};

// A mediation SDK for desktop runs, tests and bots that behaves like a real one: loads take
// time and may not fill, shows may fail, impressions earn revenue in a range, and every draw
// comes from a generator seeded with the run's seed, so a run repeats. Its ads are real: a
// full-screen overlay above every screen and a banner strip at the bottom. Offline (the
// runtime's network reports none) every load fails. Timers run on real time, in a hook of the
// frame before the game's updates, and every notification is raised from there.
class TestAdNetwork final : public IMediationSdk {
 public:
  static constexpr int NoFillCode = 204;
  static constexpr int NoNetworkCode = -1009;
  static constexpr int NotReadyCode = -24;
  static constexpr int DisplayFailedCode = -23;

  // `region`: the device's region, where the network places it unless its tuning says.
  TestAdNetwork(std::shared_ptr<TestAdNetworkSettings> settings, TestAdNetworkTuning tuning,
                std::uint32_t seed, std::string region);
  ~TestAdNetwork() override;
  TestAdNetwork(const TestAdNetwork&) = delete;
  TestAdNetwork& operator=(const TestAdNetwork&) = delete;

  void SetIsAgeRestrictedUser(bool restricted) override { _ageRestricted = restricted; }
  void SetSdkKey(std::string_view key) override { _sdkKey = key; }
  void InitializeSdk() override;
  bool IsInitialized() const override { return _initialized; }
  // Kept in the preference store, read again when the SDK initialises.
  void SetHasUserConsent(bool consent) override;
  bool HasUserConsent() const override { return _consent; }
  SdkConfiguration Configuration() const override { return {_countryCode}; }

  bool IsInterstitialReady(std::string_view adUnitId) const override;
  void LoadInterstitial(std::string_view adUnitId) override;
  void ShowInterstitial(std::string_view adUnitId, std::string_view placement) override;
  void SetInterstitialExtraParameter(std::string_view adUnitId, std::string_view key,
                                     std::string_view value) override;

  bool IsRewardedReady(std::string_view adUnitId) const override;
  void LoadRewarded(std::string_view adUnitId) override;
  void ShowRewarded(std::string_view adUnitId, std::string_view placement) override;
  void SetRewardedExtraParameter(std::string_view adUnitId, std::string_view key,
                                 std::string_view value) override;

  void CreateBanner(std::string_view adUnitId, BannerPosition position) override;
  void SetBannerBackgroundColor(std::string_view adUnitId, engine::Color color) override;
  void SetBannerExtraParameter(std::string_view adUnitId, std::string_view key,
                               std::string_view value) override;
  void ShowBanner(std::string_view adUnitId) override;
  void HideBanner(std::string_view adUnitId) override;
  float BannerHeight() const override;

  MediationEvents& Events() override { return _events; }

  // Its header bidder, which shares its clock, generator and fill rate.
  TestHeaderBidder& Bidder() { return *_bidder; }

  // For the debug tools.
  TestAdNetworkState State() const;
  const TestAdNetworkTuning& Tuning() const { return _tuning; }
  // The full-screen ad while one is up, else null.
  TestAdOverlay* OpenOverlay() const;

  // The network's own clock and generator, shared with its bidder.
  void After(float seconds, std::function<void()> action);
  float DrawLatency();
  bool Chance(float probability);
  double DrawRevenue();

 private:
  // Room made with each unit, so naming a unit and giving it parameters in play (a bid's
  // answer arrives in the middle of a level) makes no memory.
  static constexpr int kUnitRoom = 8;
  static constexpr int kExtraRoom = 4;
  static constexpr std::size_t kTextRoom = 128;

  struct Extra {
    std::string Key;
    std::string Value;
    bool Set = false;
  };
  struct Unit {
    TestAdUnitState State;
    std::vector<Extra> Extras;
    double BidPrice = -1;
    // What the last fill, the last show request and the impression on screen (or last on
    // screen) report.
    AdInfo Filled;
    AdInfo Asked;
    AdInfo Shown;
    ErrorInfo DisplayError;
  };
  struct Timer {
    double Due = 0;
    std::uint64_t Seq = 0;
    std::function<void()> Action;
  };
  static constexpr double kNever = 1e300;

  std::unique_ptr<Unit> NewUnit() const;
  Unit& UnitOf(std::string_view id, TestAdFormat format);
  const Unit* FindUnit(std::string_view id) const;
  void Load(std::string_view id, TestAdFormat format);
  bool Fills(Unit& unit, ErrorInfo& error);
  void FinishLoad(Unit& unit);
  void Show(std::string_view id, std::string_view placement, TestAdFormat format);
  void Open(Unit& unit);
  void OnPlayedOut();
  void OnClosed();
  void OnClicked();
  void SetExtra(std::string_view id, TestAdFormat format, std::string_view key,
                std::string_view value);
  void LoadBanner(int generation);
  void FinishBannerLoad(int generation);
  TestAdOverlay* Overlay();
  TestBannerView* BannerView();
  void Tick();

  std::shared_ptr<TestAdNetworkSettings> _settings;
  TestAdNetworkTuning _tuning;
  engine::Rng _rng;
  std::string _countryCode;
  MediationEvents _events;
  std::unique_ptr<TestHeaderBidder> _bidder;
  engine::Runtime* _runtime = nullptr;
  int _hook = 0;
  std::vector<Timer> _timers;
  std::vector<Timer> _due;
  double _nextDue = kNever;
  std::uint64_t _nextSeq = 0;
  // The first kUnitRoom are made with the network; a unit keeps its address for good.
  std::vector<std::unique_ptr<Unit>> _units;
  std::size_t _namedUnits = 0;
  std::string _sdkKey;
  bool _ageRestricted = true;
  bool _initialized = false;
  bool _initializing = false;
  bool _consent = false;

  engine::Ref<TestAdOverlay> _overlay;
  Unit* _showing = nullptr;
  int _overlayTokens[3] = {0, 0, 0};
  std::string _caption;

  engine::Ref<TestBannerView> _banner;
  Unit* _bannerUnit = nullptr;
  std::string _bannerText;
  bool _bannerShown = false;
  int _bannerGeneration = 0;
};

}  // namespace sdk
