// Index: [Section] Clock and draws, [Section] Full-screen units, [Section] The overlay,
// [Section] Banner, [Section] State.

#include "sdk/testnetwork/TestAdNetwork.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>

#include "engine/assets/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/platform/Network.h"
#include "engine/platform/PrefsStore.h"
#include "sdk/IHeaderBidder.h"
#include "sdk/testnetwork/TestBannerView.h"
#include "sdk/testnetwork/TestHeaderBidder.h"

namespace sdk {
namespace {

// Timers count unscaled seconds, so a change of the game's time scale neither delays nor hastens
// them.
double Now() {
  return engine::Runtime::Current<engine::TimeState>().UnscaledSeconds;
}

// A runtime without a network module (a bare test runtime) counts as online.
bool Online() {
  auto* network = engine::Runtime::Get().Find<engine::NetworkModule>();
  return !network || network->Reachability().Reachable();
}

// The price a test bid carries in its payload, "slot=<id>;price=<usd>"; -1 without one.
double BidPriceOf(std::string_view payload) {
  const size_t at = payload.find("price=");
  if (at == std::string_view::npos) return -1;
  const std::string_view number = payload.substr(at + 6);
  // Stays -1 when from_chars finds no number, so an unreadable price counts as none. In
  // "slot=a;price=0.05" the match is at 7, so the number is read from 13 on and gives 0.05.
  double price = -1;
  std::from_chars(number.data(), number.data() + number.size(), price);
  return price;
}

// Consent is the SDK's to remember across launches, as a phone's SDK keeps it in its own
// storage; a runtime without a preference store (a bare test runtime) remembers nothing.
constexpr const char* kConsentKey = "TestAdNetwork.HasUserConsent";

// Switches on the inactive objects below `object`, at any depth, and lists just those it switched,
// so the caller can put them back. `object` itself is left to the caller.
void ActivateAll(engine::Object& object, std::vector<engine::Object*>& inactive) {
  for (const auto& child : object.Children()) {
    if (!child->ActiveSelf()) {
      inactive.push_back(child.get());
      child->SetActive(true);
    }
    ActivateAll(*child, inactive);
  }
}

// A hidden screen woken once, all of it, as soon as it is made: its components' first wake
// costs memory, and its first show comes in the middle of a level.
void WakeHidden(engine::Object& root) {
  std::vector<engine::Object*> inactive;
  ActivateAll(root, inactive);
  root.SetActive(true);
  root.SetActive(false);
  // Only the listed objects go back to inactive; a child that was active from the start stays so.
  // This waits until the root has been on, as a child switched off earlier would have missed the
  // wake.
  for (engine::Object* object : inactive) object->SetActive(false);
}

engine::PrefsStore* ConsentStore() {
  return engine::Runtime::Get().Find<engine::PrefsStore>();
}

}  // namespace

// The country code is chosen from the `_tuning` member because the parameter has been moved from
// by then; this needs `_tuning` to be declared before `_countryCode`. A tuned code wins over
// `region`.
TestAdNetwork::TestAdNetwork(std::shared_ptr<TestAdNetworkSettings> settings,
                             TestAdNetworkTuning tuning, std::uint32_t seed, std::string region)
    : _settings(std::move(settings)),
      _tuning(std::move(tuning)),
      _rng(seed ^ 0xAD5EEDu),
      _countryCode(_tuning.CountryCode.empty() ? std::move(region) : _tuning.CountryCode),
      _bidder(std::make_unique<TestHeaderBidder>(*this)),
      _runtime(&engine::Runtime::Get()) {
  _hook = _runtime->AddHook(engine::Runtime::Phase::PollInput, [this] { Tick(); });
  // Units, timers and texts get their room here, so these containers grow later only when that
  // room is exceeded.
  for (int i = 0; i < kUnitRoom; ++i) _units.push_back(NewUnit());
  _timers.reserve(32);
  _due.reserve(32);
  _caption.reserve(kTextRoom);
  _bannerText.reserve(kTextRoom);
}

TestAdNetwork::~TestAdNetwork() {
  // With another runtime current, or none, the hook and the screens are left alone. Otherwise they
  // must go here: the hook's lambda holds `this`, and the screens are kept across scene loads.
  if (engine::Runtime::Current() != _runtime) return;
  _runtime->RemoveHook(_hook);
  if (TestAdOverlay* overlay = _overlay.Get()) engine::Destroy(&overlay->GetObject());
  if (TestBannerView* banner = _banner.Get()) engine::Destroy(&banner->GetObject());
}

// [Section] Clock and draws

void TestAdNetwork::After(float seconds, std::function<void()> action) {
  // The sequence number keeps timers with the same due time in the order they were started. An
  // action given 0 seconds does not run inside this call but in the next Tick, which the code
  // below uses to send events after the caller has returned.
  _timers.push_back({Now() + static_cast<double>(seconds), _nextSeq++, std::move(action)});
  _nextDue = std::min(_nextDue, _timers.back().Due);
}

void TestAdNetwork::Tick() {
  const double now = Now();
  // `_nextDue` is the earliest due time among the waiting timers, so a frame with nothing due ends
  // here without a scan.
  if (now < _nextDue) return;
  // Rebuilt from the timers that stay, before any action runs, so an After call made by an action
  // can only lower it.
  _nextDue = kNever;
  for (Timer& timer : _timers) {
    if (timer.Due <= now) {
      // The emptied slot is erased below.
      _due.push_back(std::exchange(timer, Timer{}));
    } else {
      _nextDue = std::min(_nextDue, timer.Due);
    }
  }
  // A slot whose action was moved out is recognised by its empty action. The due timers now sit in
  // a list of their own, so an action that starts a timer cannot invalidate the loop that runs
  // them.
  std::erase_if(_timers, [](const Timer& t) { return !t.Action; });
  std::sort(_due.begin(), _due.end(), [](const Timer& a, const Timer& b) {
    return a.Due != b.Due ? a.Due < b.Due : a.Seq < b.Seq;
  });
  // Actions may start timers of their own; those wait for a later frame.
  for (Timer& timer : _due) timer.Action();
  _due.clear();
}

// Half to one and a half times the tuned latency: 2 seconds gives 1 to 3.
float TestAdNetwork::DrawLatency() {
  return _tuning.Latency * _rng.Range(0.5f, 1.5f);
}

bool TestAdNetwork::Chance(float probability) {
  // Drawn even when certain, so changing one chance does not shift every later draw.
  const float draw = _rng.Value();
  return probability >= 1 || draw < probability;
}

// -1 stands for unknown, as in AdInfo. A draw of 0.01234567 is scaled to 12345.67, rounds to 12346
// and is returned as 0.012346.
double TestAdNetwork::DrawRevenue() {
  if (Chance(_tuning.RevenueUnknown)) return -1;
  // Networks report revenue to the millionth of a dollar.
  return std::round(static_cast<double>(_rng.Range(_tuning.RevenueMin, _tuning.RevenueMax)) * 1e6) /
         1e6;
}

// A further call does nothing, whether the first is still pending or done. SdkInitialized follows
// in a later Tick, after the drawn latency, so a handler subscribed right after this call still
// hears it.
void TestAdNetwork::InitializeSdk() {
  if (_initialized || _initializing) return;
  _initializing = true;
  // The ads' screens are made now, not at their first show in the middle of a level.
  Overlay();
  BannerView();
  // Read before the event is scheduled, so a SdkInitialized handler already finds the remembered
  // consent. Without a store `_consent` keeps its value.
  if (engine::PrefsStore* store = ConsentStore())
    _consent = store->Read("TestAdNetwork", kConsentKey, 0, {0, 1}) == 1;
  After(DrawLatency(), [this] {
    _initializing = false;
    _initialized = true;
    _events.SdkInitialized.Invoke(Configuration());
  });
}

// The store is written as well as the member because InitializeSdk reads the store: consent given
// before initialisation would otherwise be replaced by the older stored value.
void TestAdNetwork::SetHasUserConsent(bool consent) {
  _consent = consent;
  if (engine::PrefsStore* store = ConsentStore()) {
    store->SetInt(kConsentKey, consent ? 1 : 0);
    store->Save();
  }
}

// [Section] Full-screen units

std::unique_ptr<TestAdNetwork::Unit> TestAdNetwork::NewUnit() const {
  auto unit = std::make_unique<Unit>();
  unit->State.Id.reserve(kTextRoom);
  unit->Extras.resize(kExtraRoom);
  for (Extra& extra : unit->Extras) {
    extra.Key.reserve(kTextRoom);
    extra.Value.reserve(kTextRoom);
  }
  // `Filled` goes out with the load events, `Asked` describes the latest show request and `Shown`
  // the current impression. The network name is the same for all units, so it is set once here;
  // the unit id follows in UnitOf.
  for (AdInfo* info : {&unit->Filled, &unit->Asked, &unit->Shown}) {
    info->AdUnitIdentifier.reserve(kTextRoom);
    info->NetworkName = _tuning.NetworkName;
    info->Placement.reserve(kTextRoom);
  }
  unit->DisplayError.Message.reserve(kTextRoom);
  return unit;
}

// Finds the unit by id or names the next spare one, adding a unit once the spares are used up. The
// first call for an id fixes its format. Timers and `_showing` hold on to a Unit, so it must keep
// its address: `_units` owns each through a pointer, which lets the vector grow.
TestAdNetwork::Unit& TestAdNetwork::UnitOf(std::string_view id, TestAdFormat format) {
  for (std::size_t i = 0; i < _namedUnits; ++i)
    if (_units[i]->State.Id == id) return *_units[i];
  if (_namedUnits == _units.size()) _units.push_back(NewUnit());
  Unit& unit = *_units[_namedUnits++];
  unit.State.Id = id;
  unit.State.Format = format;
  for (AdInfo* info : {&unit.Filled, &unit.Asked, &unit.Shown}) info->AdUnitIdentifier = id;
  return unit;
}

// Unlike UnitOf, asking about an unknown id takes up no unit; it gives null.
const TestAdNetwork::Unit* TestAdNetwork::FindUnit(std::string_view id) const {
  for (std::size_t i = 0; i < _namedUnits; ++i)
    if (_units[i]->State.Id == id) return _units[i].get();
  return nullptr;
}

// Tells only that a load has filled. Show can still fail when another ad is open or the display
// draw goes against it.
bool TestAdNetwork::IsInterstitialReady(std::string_view adUnitId) const {
  const Unit* unit = FindUnit(adUnitId);
  return unit && unit->State.Loaded;
}

bool TestAdNetwork::IsRewardedReady(std::string_view adUnitId) const {
  return IsInterstitialReady(adUnitId);
}

void TestAdNetwork::LoadInterstitial(std::string_view adUnitId) {
  Load(adUnitId, TestAdFormat::Interstitial);
}

void TestAdNetwork::LoadRewarded(std::string_view adUnitId) {
  Load(adUnitId, TestAdFormat::Rewarded);
}

void TestAdNetwork::ShowInterstitial(std::string_view adUnitId, std::string_view placement) {
  Show(adUnitId, placement, TestAdFormat::Interstitial);
}

void TestAdNetwork::ShowRewarded(std::string_view adUnitId, std::string_view placement) {
  Show(adUnitId, placement, TestAdFormat::Rewarded);
}

void TestAdNetwork::SetInterstitialExtraParameter(std::string_view adUnitId, std::string_view key,
                                                  std::string_view value) {
  SetExtra(adUnitId, TestAdFormat::Interstitial, key, value);
}

void TestAdNetwork::SetRewardedExtraParameter(std::string_view adUnitId, std::string_view key,
                                              std::string_view value) {
  SetExtra(adUnitId, TestAdFormat::Rewarded, key, value);
}

void TestAdNetwork::SetBannerExtraParameter(std::string_view adUnitId, std::string_view key,
                                            std::string_view value) {
  SetExtra(adUnitId, TestAdFormat::Banner, key, value);
}

void TestAdNetwork::SetExtra(std::string_view id, TestAdFormat format, std::string_view key,
                             std::string_view value) {
  Unit& unit = UnitOf(id, format);
  Extra* slot = nullptr;
  // A slot with the same key wins wherever it stands; otherwise the first unset one is taken. A
  // key sent twice thus replaces its value instead of filling two slots, and slots cleared by a
  // load are reused.
  for (Extra& extra : unit.Extras)
    if (extra.Key == key || (!slot && !extra.Set)) slot = &extra;
  if (!slot) slot = &unit.Extras.emplace_back();
  slot->Key = key;
  slot->Value = value;
  slot->Set = true;
  unit.State.BidAttached = false;
  for (const Extra& extra : unit.Extras)
    unit.State.BidAttached = unit.State.BidAttached || (extra.Set && extra.Key == BidResponseKey);
}

// A unit already loading or loaded is left alone, with no event for the extra call. Show clears
// the loaded flag when it opens an ad, so the next one can load while that ad is on screen.
void TestAdNetwork::Load(std::string_view id, TestAdFormat format) {
  Unit& unit = UnitOf(id, format);
  if (unit.State.Loading || unit.State.Loaded) return;
  if (!_initialized) {
    // Reported from the next Tick, so the caller's handler does not run inside its own Load call.
    // The unit is not marked as loading, and the attempt is not counted in `Loads`.
    After(0, [this, &unit] {
      ErrorInfo error{NotReadyCode, "SDK not initialised"};
      if (unit.State.Format == TestAdFormat::Rewarded)
        _events.RewardedLoadFailed.Invoke(unit.State.Id, error);
      else
        _events.InterstitialLoadFailed.Invoke(unit.State.Id, error);
    });
    return;
  }
  unit.State.Loading = true;
  ++unit.State.Loads;
  After(DrawLatency(), [this, &unit] { FinishLoad(unit); });
}

// A won bid fills the load at its price; otherwise the fill rate decides.
bool TestAdNetwork::Fills(Unit& unit, ErrorInfo& error) {
  const bool online = Online();
  const Extra* bid = nullptr;
  for (const Extra& extra : unit.Extras)
    if (extra.Set && extra.Key == BidResponseKey) bid = &extra;
  const bool won = online && bid;
  // -1 leaves the revenue to be drawn at show time, also for a bid without a readable price. A bid
  // priced 0 still counts as a price.
  unit.BidPrice = won ? BidPriceOf(bid->Value) : -1;
  // A bid is good for one load: the extras are cleared whatever the outcome, also when offline, so
  // a later load needs a new one attached.
  for (Extra& extra : unit.Extras) extra.Set = false;
  unit.State.BidAttached = false;
  // A won bid takes no fill draw. Offline the draw still happens, but the result is false all the
  // same.
  const bool filled = won || Chance(_tuning.Fill);
  if (!online)
    error = {NoNetworkCode, "No network"};
  else if (!filled) {
    const int code = _tuning.ErrorCodes[static_cast<size_t>(
        _rng.Range(0, static_cast<int>(_tuning.ErrorCodes.size())))];
    error = {code, code == NoFillCode ? "No fill" : "Load failed"};
  }
  return online && filled;
}

// The state is settled before the event goes out, so a handler that loads again after a failure is
// not turned away as still loading, and one that shows at once finds the ad loaded. `Filled`
// carries no price: its revenue stays -1.
void TestAdNetwork::FinishLoad(Unit& unit) {
  const std::string& id = unit.State.Id;
  unit.State.Loading = false;
  ErrorInfo error;
  const bool filled = Fills(unit, error);
  unit.State.Loaded = filled;
  unit.State.FailuresInRow = filled ? 0 : unit.State.FailuresInRow + 1;
  const bool rewarded = unit.State.Format == TestAdFormat::Rewarded;
  if (filled) {
    (rewarded ? _events.RewardedLoaded : _events.InterstitialLoaded).Invoke(id, unit.Filled);
  } else {
    (rewarded ? _events.RewardedLoadFailed : _events.InterstitialLoadFailed).Invoke(id, error);
  }
}

// Decides at once but reports in a later Tick. When another ad is open, the loaded ad is kept for
// another try; past that check the load is spent, even if the display then fails.
void TestAdNetwork::Show(std::string_view id, std::string_view placement, TestAdFormat format) {
  Unit& unit = UnitOf(id, format);
  AdInfo& info = unit.Asked;
  info.Placement = placement;
  info.Revenue = -1;
  ErrorInfo& error = unit.DisplayError;
  error.Code = 0;
  const auto fail = [&](int code, std::string_view message) {
    error.Code = code;
    error.Message = message;
  };
  if (!unit.State.Loaded) {
    fail(NotReadyCode, "Ad not ready");
  } else if (OpenOverlay()) {
    fail(DisplayFailedCode, "Another ad is showing");
  } else {
    unit.State.Loaded = false;
    if (Chance(_tuning.DisplayFail) || !Overlay()) fail(DisplayFailedCode, "Display failed");
  }
  if (error.Code != 0) {
    After(0, [this, &unit] {
      (unit.State.Format == TestAdFormat::Rewarded ? _events.RewardedDisplayFailed
                                                   : _events.InterstitialDisplayFailed)
          .Invoke(unit.State.Id, unit.DisplayError, unit.Asked);
    });
    return;
  }
  // A won bid is paid at its own price; otherwise the revenue is drawn, which may again give -1
  // for unknown.
  info.Revenue = unit.BidPrice >= 0 ? unit.BidPrice : DrawRevenue();
  unit.BidPrice = -1;
  // Copied because a later Show for the same unit rewrites `Asked`, even one that is refused, and
  // must not change the ad on screen.
  unit.Shown = info;
  Open(unit);
}

// [Section] The overlay

TestAdOverlay* TestAdNetwork::OpenOverlay() const {
  // Only looks: unlike Overlay(), it does not make the overlay.
  TestAdOverlay* overlay = _overlay.Get();
  return overlay && overlay->IsOpen() ? overlay : nullptr;
}

// Makes the overlay on first need and hands out the same one while it exists. Null means that the
// settings give no template, which Show reports as a failed display.
TestAdOverlay* TestAdNetwork::Overlay() {
  if (TestAdOverlay* overlay = _overlay.Get()) return overlay;
  const TestAdOverlay* original = _settings ? _settings->Overlay.Get() : nullptr;
  if (!original) {
    engine::Log::Error("TestAdNetwork: the settings name no overlay template; ads cannot show");
    return nullptr;
  }
  TestAdOverlay* overlay = engine::Instantiate(*original);
  WakeHidden(overlay->GetObject());
  engine::DontDestroyOnLoad(&overlay->GetObject());
  _overlay = overlay;
  // From here the overlay drives the ad: playing out brings the reward, closing ends the
  // impression and a click is passed on.
  _overlayTokens[0] = overlay->PlayedOut.Subscribe([this] { OnPlayedOut(); });
  _overlayTokens[1] = overlay->CloseClicked.Subscribe([this] { OnClosed(); });
  _overlayTokens[2] = overlay->AdClicked.Subscribe([this] { OnClicked(); });
  return overlay;
}

// Relies on Show having just got a non-null Overlay().
void TestAdNetwork::Open(Unit& unit) {
  TestAdUnitState& state = unit.State;
  state.Showing = true;
  ++state.Impressions;
  // Unknown revenue is -1, and the max keeps it from lowering the total: 0.05 followed by an
  // unknown stays 0.05.
  state.Revenue += std::max(0.0, unit.Shown.Revenue);
  _showing = &unit;
  const bool rewarded = state.Format == TestAdFormat::Rewarded;
  _caption.assign(_tuning.NetworkName).append(" test ad · ").append(unit.Shown.Placement);
  Overlay()->Open(state.Format, _caption,
                  rewarded ? _tuning.RewardedLength : _tuning.InterstitialCloseAfter);
  // The unit shows until it closes, so its impression stays as it is until the events go.
  After(0, [this, &unit] {
    const AdInfo& info = unit.Shown;
    const std::string& id = info.AdUnitIdentifier;
    if (unit.State.Format == TestAdFormat::Rewarded) {
      _events.RewardedDisplayed.Invoke(id, info);
      _events.RewardedRevenuePaid.Invoke(id, info);
    } else {
      _events.InterstitialDisplayed.Invoke(id, info);
      _events.InterstitialRevenuePaid.Invoke(id, info);
    }
  });
}

// Only a rewarded ad pays out. `_showing` stays set, since the end of the ad is reported
// separately by OnClosed.
void TestAdNetwork::OnPlayedOut() {
  if (!_showing || _showing->State.Format != TestAdFormat::Rewarded) return;
  const AdInfo& info = _showing->Shown;
  _events.RewardedReceivedReward.Invoke(info.AdUnitIdentifier, Reward{"reward", 1}, info);
}

void TestAdNetwork::OnClosed() {
  // Cleared, and the overlay hidden, before the event goes out, so a handler that opens the next
  // ad does not have it undone by these steps.
  Unit* unit = std::exchange(_showing, nullptr);
  if (TestAdOverlay* overlay = _overlay.Get()) overlay->Hide();
  if (!unit) return;
  unit->State.Showing = false;
  const AdInfo& info = unit->Shown;
  const bool rewarded = unit->State.Format == TestAdFormat::Rewarded;
  (rewarded ? _events.RewardedHidden : _events.InterstitialHidden)
      .Invoke(info.AdUnitIdentifier, info);
}

void TestAdNetwork::OnClicked() {
  if (!_showing) return;
  const AdInfo& info = _showing->Shown;
  const bool rewarded = _showing->State.Format == TestAdFormat::Rewarded;
  (rewarded ? _events.RewardedClicked : _events.InterstitialClicked)
      .Invoke(info.AdUnitIdentifier, info);
}

// [Section] Banner

TestBannerView* TestAdNetwork::BannerView() {
  // Works as Overlay() does, but subscribes to nothing: the banner view is only written to.
  if (TestBannerView* banner = _banner.Get()) return banner;
  const TestBannerView* original = _settings ? _settings->Banner.Get() : nullptr;
  if (!original) {
    engine::Log::Error("TestAdNetwork: the settings name no banner template; no banner shows");
    return nullptr;
  }
  TestBannerView* banner = engine::Instantiate(*original);
  WakeHidden(banner->GetObject());
  engine::DontDestroyOnLoad(&banner->GetObject());
  _banner = banner;
  return banner;
}

// The position is ignored. The view is already there if InitializeSdk could make it; otherwise
// this tries again.
void TestAdNetwork::CreateBanner(std::string_view adUnitId, BannerPosition) {
  _bannerUnit = &UnitOf(adUnitId, TestAdFormat::Banner);
  BannerView();
}

// Applies to the one banner view whatever the id; without a view the colour is not kept.
void TestAdNetwork::SetBannerBackgroundColor(std::string_view, engine::Color color) {
  if (TestBannerView* banner = _banner.Get()) banner->SetBackground(color);
}

void TestAdNetwork::ShowBanner(std::string_view adUnitId) {
  // A repeated call stops here and leaves the running refresh cycle as it is; going on would start
  // it over under a new generation.
  if (!_bannerUnit || adUnitId != _bannerUnit->State.Id || _bannerShown) return;
  _bannerShown = true;
  if (TestBannerView* banner = _banner.Get()) banner->GetObject().SetActive(true);
  LoadBanner(++_bannerGeneration);
}

void TestAdNetwork::HideBanner(std::string_view adUnitId) {
  if (!_bannerUnit || adUnitId != _bannerUnit->State.Id) return;
  _bannerShown = false;
  // Makes the pending load and refresh stale. If the banner was shown under generation 5, hiding
  // makes it 6 and the next show 7, so a timer that carries 5 no longer matches.
  ++_bannerGeneration;
  if (TestBannerView* banner = _banner.Get()) banner->GetObject().SetActive(false);
}

// Depends on the banner having been created, not on its being shown: hiding it leaves the height
// unchanged.
float TestAdNetwork::BannerHeight() const {
  return _bannerUnit && _banner ? TestBannerView::HeightPixels() : 0.0f;
}

// Each banner impression lasts the refresh time, then the next one loads; a hidden banner's
// pending loads lapse with its generation.
void TestAdNetwork::LoadBanner(int generation) {
  Unit& unit = *_bannerUnit;
  unit.State.Loading = true;
  ++unit.State.Loads;
  After(DrawLatency(), [this, generation] { FinishBannerLoad(generation); });
}

void TestAdNetwork::FinishBannerLoad(int generation) {
  Unit& unit = *_bannerUnit;
  unit.State.Loading = false;
  // A stale load ends here: it sends no event, starts no refresh timer and leaves the attached
  // extras for the next load.
  if (generation != _bannerGeneration) return;
  ErrorInfo error;
  const bool filled = Fills(unit, error);
  unit.State.Loaded = filled;
  unit.State.FailuresInRow = filled ? 0 : unit.State.FailuresInRow + 1;
  // Set on success and failure alike, so a failed load is tried again after the refresh time. The
  // check when it fires ends the cycle if the banner has been hidden meanwhile.
  After(_tuning.BannerRefresh, [this, generation] {
    if (generation == _bannerGeneration) LoadBanner(generation);
  });
  const std::string& id = unit.State.Id;
  if (!filled) {
    _events.BannerLoadFailed.Invoke(id, error);
    return;
  }
  AdInfo& info = unit.Shown;
  // A banner has no separate show step: its impression counts as soon as the load fills, so price
  // and revenue are settled here.
  info.Revenue = unit.BidPrice >= 0 ? unit.BidPrice : DrawRevenue();
  unit.BidPrice = -1;
  ++unit.State.Impressions;
  unit.State.Revenue += std::max(0.0, info.Revenue);
  if (TestBannerView* banner = _banner.Get()) {
    char number[16];
    // to_chars writes no terminating zero, so the text is bounded by the returned pointer.
    const auto end = std::to_chars(number, number + sizeof number, unit.State.Impressions).ptr;
    _bannerText.assign(_tuning.NetworkName).append(" test banner ").append(number, end);
    banner->SetAd(_bannerText);
  }
  _events.BannerLoaded.Invoke(id, info);
  _events.BannerRevenuePaid.Invoke(id, info);
}

// [Section] State

TestAdNetworkState TestAdNetwork::State() const {
  // A snapshot by value, which later loads and shows do not change. Spare units that no id has
  // claimed are left out.
  TestAdNetworkState state;
  state.Initialized = _initialized;
  state.Consent = _consent;
  state.CountryCode = _countryCode;
  state.BannerShown = _bannerShown;
  for (std::size_t i = 0; i < _namedUnits; ++i) {
    const TestAdUnitState& unit = _units[i]->State;
    state.Units.push_back(unit);
    state.Impressions += unit.Impressions;
    state.Revenue += unit.Revenue;
  }
  // Sorted by id, so the result does not depend on which unit was used first.
  std::sort(state.Units.begin(), state.Units.end(),
            [](const TestAdUnitState& a, const TestAdUnitState& b) { return a.Id < b.Id; });
  return state;
}

}  // namespace sdk
