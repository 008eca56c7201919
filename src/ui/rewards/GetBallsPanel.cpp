/*
 * Offers extra balls for a rewarded ad and holds back the refusal for a moment. Show hides and
 * disables no-thanks, then starts a wait that ends in ShowNoThaks, while a press on the other
 * button goes to OfferRewarded with a GetBalls action. The pending wait is kept in _later, which
 * is zero when there is none.
 */
#include "ui/rewards/GetBallsPanel.h"

#include "ads/AdActions.h"
#include "ads/AdPlacements.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/UiTweens.h"
#include "ui/rewards/RewardOffers.h"

namespace gameui {

void GetBallsPanel::Awake() {
  _adsService = FromProject<ads::IAdsService>();
  if (engine::Button* button = _getBallsButton.Get())
    _clickToken = button->OnClick.Subscribe([this] { GetBalls(); });
}

void GetBallsPanel::OnDestroy() {
  if (engine::Button* button = _getBallsButton.Get()) button->OnClick.Unsubscribe(_clickToken);
}

// The group too: the no-thanks control may be a plain pointer target, not only a button.
void GetBallsPanel::SetNoThanksInteractable(bool on) {
  if (engine::Button* button = _noThanksButton.Get()) button->Interactable = on;
  if (engine::CanvasGroup* group = _noThanks.Get()) group->Interactable = on;
}

void GetBallsPanel::Show() {
  SetNoThanksInteractable(false);
  if (engine::CanvasGroup* group = _noThanks.Get()) {
    engine::Tweener::Kill(group);
    group->Alpha = 0;
  }
  // A repeated Show restarts the wait in full, so an earlier one cannot reveal no-thanks too soon.
  if (_later) StopRoutine(_later);
  _later = GetObject().ActiveInHierarchy() ? StartRoutine(ShowNoThanksLater()) : 0;
}

engine::Routine GetBallsPanel::ShowNoThanksLater() {
  co_await engine::WaitForSeconds(_noThanksShowTime);
  _later = 0;
  ShowNoThaks();
}

void GetBallsPanel::ShowNoThaks() {
  SetNoThanksInteractable(true);
  if (engine::CanvasGroup* group = _noThanks.Get()) {
    engine::Tweener::Kill(group);
    engine::tween::Fade(*group, 1, FadeSeconds);
  }
}

void GetBallsPanel::GetBalls() {
  OfferRewarded(_adsService.get(), std::make_shared<ads::GetBalls>(), ads::placements::GetHealth);
}

}  // namespace gameui
