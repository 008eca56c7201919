/*
 * Runs an offer of extra coins for a rewarded ad, with a no-thanks control that arrives late. Show
 * enables the ad button, fades its group in and starts a routine that reveals no-thanks after a
 * delay, while Hide cancels that routine and fades no-thanks out. A press goes to OfferRewarded
 * with a BonusRewardCoins action, and OnGetAddtionalCoins retires the offer button. The shared
 * state is _noThanksRoutine, nonzero while the wait is pending.
 */
#include "ui/rewards/BonusCoinsPanel.h"

#include "ads/AdActions.h"
#include "ads/AdPlacements.h"
#include "ecs/World.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/UiTweens.h"
#include "ui/rewards/RewardOffers.h"

namespace gameui {
namespace {

void SetInteractable(engine::Button* button, bool on) {
  if (button) button->Interactable = on;
}

}  // namespace

void BonusCoinsPanel::Init(ecs::World& world, ecs::Entity screen) {
  world.Add<game::BonusCoinsPanelView>(screen).View = this;
  // The token test keeps a repeated Init from subscribing twice, which would offer two ads per
  // press.
  if (engine::Button* button = _getAdditionalCoinsButton.Get(); button && !_clickToken)
    _clickToken = button->OnClick.Subscribe([this] { GetAdditionalCoins(); });
  _adsService = FromProject<ads::IAdsService>();
}

void BonusCoinsPanel::OnDestroy() {
  if (engine::Button* button = _getAdditionalCoinsButton.Get())
    button->OnClick.Unsubscribe(_clickToken);
}

void BonusCoinsPanel::Show() {
  SetInteractable(_getAdditionalCoinsButton.Get(), true);
  if (engine::CanvasGroup* group = _getAddtionalCoins.Get()) {
    engine::Tweener::Kill(group);
    engine::tween::Fade(*group, 1, FadeInSeconds);
  }
  if (engine::CanvasGroup* group = _noThanks.Get()) {
    engine::Tweener::Kill(group);
    group->Alpha = 0;
  }
  SetNoThanksInteractable(false);
  // Show can come again while a wait is pending; without this stop, the old one would reveal
  // no-thanks early.
  StopNoThanks();
  if (GetObject().ActiveInHierarchy()) _noThanksRoutine = StartRoutine(NoThanksRoutine());
}

engine::Routine BonusCoinsPanel::NoThanksRoutine() {
  co_await engine::WaitForSeconds(NoThanksDelay);
  // Cleared once the wait is over, so StopNoThanks does not stop a routine that is already
  // finishing.
  _noThanksRoutine = 0;
  if (engine::CanvasGroup* group = _noThanks.Get()) engine::tween::Fade(*group, 1, FadeInSeconds);
  SetNoThanksInteractable(true);
}

// The group too: the no-thanks control may be a plain pointer target, not only a button.
void BonusCoinsPanel::SetNoThanksInteractable(bool on) {
  SetInteractable(_noThanksButton.Get(), on);
  if (engine::CanvasGroup* group = _noThanks.Get()) group->Interactable = on;
}

void BonusCoinsPanel::StopNoThanks() {
  if (_noThanksRoutine) StopRoutine(_noThanksRoutine);
  _noThanksRoutine = 0;
}

void BonusCoinsPanel::Hide() {
  SetInteractable(_getAdditionalCoinsButton.Get(), false);
  // A wait left running would fade no-thanks back in after the panel was hidden.
  StopNoThanks();
  if (engine::CanvasGroup* group = _noThanks.Get()) {
    engine::Tweener::Kill(group);
    engine::tween::Fade(*group, 0, FadeOutSeconds);
  }
  SetNoThanksInteractable(false);
}

void BonusCoinsPanel::GetAdditionalCoins() {
  OfferRewarded(_adsService.get(), std::make_shared<ads::BonusRewardCoins>(),
                ads::placements::BonusLevelAdditionalCoins);
}

void BonusCoinsPanel::OnGetAddtionalCoins() {
  SetInteractable(_getAdditionalCoinsButton.Get(), false);
  if (engine::CanvasGroup* group = _getAddtionalCoins.Get()) {
    engine::Tweener::Kill(group);
    engine::tween::Fade(*group, 0, FadeOutSeconds);
  }
}

}  // namespace gameui
