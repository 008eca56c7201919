/*
 * Offers coins for a rewarded ad from two kinds of button. AddCoinsButton takes its amount from
 * the remote config on each enable, and after a reward event it waits briefly before signalling a
 * UI update. AddCoinsForAd only requests the ad, with its own _amount.
 */
#include "ui/rewards/AddCoinsButton.h"

#include <string>

#include "ads/AdActions.h"
#include "ads/AdPlacements.h"
#include "ads/IAdsService.h"
#include "ads/IRewardedAdEvents.h"
#include "engine/ui/Text.h"
#include "services/remoteconfig/RemoteConfigManager.h"
#include "ui/core/ScreenComponents.h"
#include "ui/rewards/RewardOffers.h"

namespace gameui {

void AddCoinsButton::Awake() {
  if (engine::Button* button = _button.Get())
    _clickToken = button->OnClick.Subscribe([this] { AddCoins(); });
  _rewardSource = FromProject<ads::IAdsService>();
  // The reward event sits on a separate interface; if the service does not implement it, the cast
  // gives null and no refresh is subscribed. _rewardSource is kept so that OnDestroy unsubscribes
  // from the same object.
  if (auto* events = dynamic_cast<ads::IRewardedAdEvents*>(_rewardSource.get()))
    _rewardToken = events->RewardedAdReceivedReward().Subscribe([this] { UIUpdate(); });
}

void AddCoinsButton::OnDestroy() {
  if (engine::Button* button = _button.Get()) button->OnClick.Unsubscribe(_clickToken);
  if (auto* events = dynamic_cast<ads::IRewardedAdEvents*>(_rewardSource.get()))
    events->RewardedAdReceivedReward().Unsubscribe(_rewardToken);
}

void AddCoinsButton::Init(ecs::World& world, ecs::Entity) {
  _world = &world;
  _adsService = FromProject<ads::IAdsService>();
}

void AddCoinsButton::OnEnable() {
  auto* config = services::RemoteConfigManager::Instance();
  // Without a remote config the amount is 0 and the label reads "+0".
  _amount = config ? config->store_reward() : 0;
  // The loop only picks the first text found, if there is one; the break leaves the others as they
  // are.
  for (engine::Text* text : GetObject().GetComponentsInChildren<engine::Text>(true)) {
    text->SetText("+" + std::to_string(_amount));
    break;
  }
}

void AddCoinsButton::AddCoins() {
  OfferRewarded(_adsService.get(), std::make_shared<ads::AddCoins>(_amount),
                ads::placements::GetCoinsShop);
}

void AddCoinsButton::UIUpdate() {
  // The subscription lasts from Awake to OnDestroy, so a reward can arrive while the button is
  // hidden, and then no routine is started.
  if (GetObject().ActiveInHierarchy()) StartRoutine(RefreshLater());
}

engine::Routine AddCoinsButton::RefreshLater() {
  co_await engine::WaitForSeconds(RefreshDelay);
  if (_world) UICoreECS::SignalUIUpdate(*_world);
}

void AddCoinsForAd::Awake() {
  _adsService = FromProject<ads::IAdsService>();
  if (engine::Button* button = _button.Get())
    _clickToken = button->OnClick.Subscribe([this] { AddCoins(); });
}

void AddCoinsForAd::OnDestroy() {
  if (engine::Button* button = _button.Get()) button->OnClick.Unsubscribe(_clickToken);
}

void AddCoinsForAd::AddCoins() {
  // Calls the service directly, where AddCoinsButton goes through OfferRewarded; without a service
  // a press does nothing.
  if (_adsService)
    _adsService->ShowRewarded(std::make_shared<ads::AddCoins>(_amount),
                              ads::placements::GetCoinsShop);
}

}  // namespace gameui
