/*
 * Builds a plain-text report on the ads service, the queue of granted actions and the test
 * network, and shows it in a panel that can be closed. Awake fetches the three sources and hides
 * the panel; Update rewrites the text while it is shown. The static Describe functions only read
 * their arguments, so they work without a panel.
 */
#include "ui/debug/AdNetworkPanel.h"

#include "ads/AdActionStorage.h"
#include "ads/IAdsService.h"
#include "ecs/TypeName.h"
#include "engine/core/Format.h"
#include "sdk/testnetwork/TestAdNetwork.h"
#include "ui/rewards/RewardOffers.h"

namespace gameui {

// A null service ends the report at once, since typeid on a null object would throw. A null queue
// or network just leaves out its section.
std::string AdNetworkPanel::Describe(const ads::IAdsService* service,
                                     const ads::AdActionStorage* queue,
                                     const sdk::TestAdNetworkState* network) {
  if (!service) return "No ads service is bound.";
  std::string text = "Service: " + ecs::detail::ShortTypeName(typeid(*service)) + "\n";
  text += std::string("Interstitial ready: ") + (service->InterstitialAvailvable() ? "yes" : "no");
  text += std::string("\nRewarded ready: ") + (service->RewardedAvailable() ? "yes" : "no");
  if (queue) {
    text += "\nGranted actions waiting: " + std::to_string(queue->Count()) + " of " +
            std::to_string(queue->Capacity());
    // The index runs over the queue's count, and an empty slot gets no line. The name printed is
    // the action's concrete class, as typeid looks through the interface.
    for (int i = 0; i < queue->Count(); ++i)
      if (const ads::IAdAction* action = queue->At(i))
        text += "\n  " + ecs::detail::ShortTypeName(typeid(*action));
  }
  if (network) text += "\n" + Describe(*network);
  return text;
}

namespace {

const char* FormatName(sdk::TestAdFormat format) {
  switch (format) {
    case sdk::TestAdFormat::Interstitial:
      return "interstitial";
    case sdk::TestAdFormat::Rewarded:
      return "rewarded";
    case sdk::TestAdFormat::Banner:
      return "banner";
  }
  // Reached only by a value outside the enumerators.
  return "?";
}

// The flags can overlap, so the order decides: a unit both loaded and showing reads "showing", one
// loaded and loading reads "loaded", and one with no flag set reads "idle".
const char* UnitStatus(const sdk::TestAdUnitState& unit) {
  if (unit.Showing) return "showing";
  if (unit.Loaded) return "loaded";
  return unit.Loading ? "loading" : "idle";
}

}  // namespace

std::string AdNetworkPanel::Describe(const sdk::TestAdNetworkState& network) {
  std::string text = std::string("Test network: ") +
                     (network.Initialized ? "initialised" : "starting") + ", consent " +
                     (network.Consent ? "given" : "not given") + "\nCountry " +
                     (network.CountryCode.empty() ? "?" : network.CountryCode);
  text += ", impressions " + std::to_string(network.Impressions) + ", revenue " +
          engine::ShortestText(network.Revenue) + (network.BannerShown ? ", banner shown" : "");
  // One line per unit, in the network's own order; the failure count is the current run of
  // failures, not a total.
  for (const sdk::TestAdUnitState& unit : network.Units) {
    text += std::string("\n  ") + FormatName(unit.Format) + " " + unit.Id + ": " +
            UnitStatus(unit) + ", loads " + std::to_string(unit.Loads) + ", failed " +
            std::to_string(unit.FailuresInRow) + " in a row, shown " +
            std::to_string(unit.Impressions) + (unit.BidAttached ? ", bid attached" : "");
  }
  return text;
}

void AdNetworkPanel::Awake() {
  _service = FromProject<ads::IAdsService>();
  _queue = FromProject<ads::AdActionStorage>();
  _network = FromProject<sdk::TestAdNetwork>();
  if (engine::Button* close = _closeButton.Get())
    _closeToken = close->OnClick.Subscribe([this] { Show(false); });
  // The panel starts hidden whatever state it was authored in.
  Show(false);
}

void AdNetworkPanel::OnDestroy() {
  if (engine::Button* close = _closeButton.Get()) close->OnClick.Unsubscribe(_closeToken);
}

void AdNetworkPanel::Update() {
  // Checked first, so a hidden panel costs no text building.
  if (!IsShown()) return;
  engine::Text* text = _text.Get();
  if (!text) return;
  // Without a test network the default null argument drops that section.
  if (!_network) {
    text->SetText(Describe(_service.get(), _queue.get()));
    return;
  }
  // The snapshot is a named local because Describe takes a pointer, which has to stay valid
  // through the call.
  const sdk::TestAdNetworkState state = _network->State();
  text->SetText(Describe(_service.get(), _queue.get(), &state));
}

void AdNetworkPanel::Show(bool shown) {
  if (engine::Object* panel = _panel.Get()) panel->SetActive(shown);
}

bool AdNetworkPanel::IsShown() const {
  engine::Object* panel = _panel.Get();
  // A panel that is not set counts as hidden, which also keeps Update idle.
  return panel && panel->ActiveSelf();
}

}  // namespace gameui
