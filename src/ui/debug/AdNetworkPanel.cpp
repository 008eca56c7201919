#include "ui/debug/AdNetworkPanel.h"

#include "ads/AdActionStorage.h"
#include "ads/IAdsService.h"
#include "ecs/TypeName.h"
#include "ui/rewards/RewardOffers.h"

namespace gameui {

std::string AdNetworkPanel::Describe(const ads::IAdsService* service,
                                     const ads::AdActionStorage* queue) {
  if (!service) return "No ads service is bound.";
  std::string text = "Service: " + ecs::detail::ShortTypeName(typeid(*service)) + "\n";
  text += std::string("Interstitial ready: ") + (service->InterstitialAvailvable() ? "yes" : "no");
  text += std::string("\nRewarded ready: ") + (service->RewardedAvailable() ? "yes" : "no");
  if (queue) {
    text += "\nGranted actions waiting: " + std::to_string(queue->Count()) + " of " +
            std::to_string(queue->Capacity());
    for (int i = 0; i < queue->Count(); ++i)
      if (const ads::IAdAction* action = queue->At(i))
        text += "\n  " + ecs::detail::ShortTypeName(typeid(*action));
  }
  return text;
}

void AdNetworkPanel::Awake() {
  _service = FromProject<ads::IAdsService>();
  _queue = FromProject<ads::AdActionStorage>();
  if (engine::Button* close = _closeButton.Get())
    _closeToken = close->OnClick.Subscribe([this] { Show(false); });
  Show(false);
}

void AdNetworkPanel::OnDestroy() {
  if (engine::Button* close = _closeButton.Get()) close->OnClick.Unsubscribe(_closeToken);
}

void AdNetworkPanel::Update() {
  if (!IsShown()) return;
  if (engine::Text* text = _text.Get()) text->SetText(Describe(_service.get(), _queue.get()));
}

void AdNetworkPanel::Show(bool shown) {
  if (engine::Object* panel = _panel.Get()) panel->SetActive(shown);
}

bool AdNetworkPanel::IsShown() const {
  engine::Object* panel = _panel.Get();
  return panel && panel->ActiveSelf();
}

}  // namespace gameui
