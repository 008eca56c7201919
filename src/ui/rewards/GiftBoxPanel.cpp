/*
 * Shows a gift box filling up, with an occasional ad offer to increase the progress. Show starts
 * ShowRoutine, which draws the previous progress, waits, and lets UpdateBox animate to the current
 * one; when the fill ends, CheckBoxProgress opens the reward, moves the sequence on or brings up
 * the offer. A taken offer comes back through OnX2Aquired and repeats the fill. The steps share
 * _offerX2, rolled once per showing, and X2ProgressAcquired, cleared at the same moment, and they
 * read the progress afresh from PlayerRewardGroup.
 */
#include "ui/rewards/GiftBoxPanel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "ads/AdActions.h"
#include "ads/AdPlacements.h"
#include "economy/inventory/PlayerRewardGroup.h"
#include "economy/rewards/ChestsProgression.h"
#include "ecs/World.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/UiTweens.h"
#include "services/remoteconfig/RemoteConfigManager.h"
#include "ui/boxreward/BoxRewardUI.h"
#include "ui/rewards/RewardOffers.h"

namespace gameui {
namespace {

using economy::PlayerRewardGroup;

constexpr float kFull = PlayerRewardGroup::FullGiftBoxProgress;

void SetInteractable(engine::Button* button, bool on) {
  if (button) button->Interactable = on;
}

int OfferChance() {
  auto* config = services::RemoteConfigManager::Instance();
  // Without a config the chance is 0, which no roll can fall below, so the offer never appears.
  return config ? config->OfferChestProgressIncreaseChance() : 0;
}

}  // namespace

std::string GiftBoxPanel::PercentText(float progress) {
  // Fifths and halves are not exact in floats: 0.5 + 0.2 is 0.69999999 and must read 70%.
  constexpr float kFloatSlack = 1e-3f;
  // A progress of 0.7 gives about 70.001 and reads 70%, 0.999 reads 99%, and 1.2 is capped at
  // 100%.
  const int percent = std::min(static_cast<int>(std::floor(progress * 100 + kFloatSlack)), 100);
  return std::to_string(percent) + "%";
}

void GiftBoxPanel::Init(ecs::World& world, ecs::Entity screen) {
  world.Add<game::GiftBoxPanelView>(screen).View = this;
}

void GiftBoxPanel::Awake() {
  _rewardGroup = FromProject<PlayerRewardGroup>();
  _adsService = FromProject<ads::IAdsService>();
  _chestsProgression = FromProject<economy::ChestsProgression>();
  if (engine::Button* b = _noThanks.Get())
    _noThanksToken = b->OnClick.Subscribe([this] { NoThanks(); });
  if (engine::Button* b = _continueButton.Get())
    _continueToken = b->OnClick.Subscribe([this] { NoThanks(); });
  if (engine::Button* b = _x2Progress.Get()) _x2Token = b->OnClick.Subscribe([this] { GetX2(); });
}

void GiftBoxPanel::OnDestroy() {
  if (engine::Button* b = _noThanks.Get()) b->OnClick.Unsubscribe(_noThanksToken);
  if (engine::Button* b = _continueButton.Get()) b->OnClick.Unsubscribe(_continueToken);
  if (engine::Button* b = _x2Progress.Get()) b->OnClick.Unsubscribe(_x2Token);
}

int GiftBoxPanel::Keys() const {
  return _chestsProgression ? _chestsProgression->CollectedKeys() : 0;
}

void GiftBoxPanel::Show() {
  if (engine::Button* x2 = _x2Progress.Get()) x2->GetObject().SetActive(false);
  if (engine::CanvasGroup* box = _boxImageGroup.Get()) {
    box->Alpha = 1;
    box->GetTransform().SetLocalScale({1, 1, 1});
  }
  // Only one ShowRoutine may run, or two would set the same controls at different times.
  if (_showRoutine) StopRoutine(_showRoutine);
  _showRoutine = StartRoutine(ShowRoutine());
}

engine::Routine GiftBoxPanel::ShowRoutine() {
  // A percentage roll: with a chance of 30, a random 0.25 becomes 25 and makes the offer, while
  // 0.5 becomes 50 and does not.
  _offerX2 = engine::Random::Value() * 100 < static_cast<float>(OfferChance());
  X2ProgressAcquired = false;
  if (engine::CanvasGroup* group = _noThanksGroup.Get()) {
    engine::Tweener::Kill(group);
    group->Alpha = 0;
    group->GetObject().SetActive(true);
  }
  SetInteractable(_noThanks.Get(), false);
  if (engine::Button* b = _continueButton.Get()) b->GetObject().SetActive(false);
  // The old progress is drawn first so that the fill after the delay visibly grows from it.
  const float before = _rewardGroup ? _rewardGroup->PrevGiftBoxProgress : 0;
  if (engine::Image* fill = _boxFill.Get()) fill->FillAmount = before;
  if (engine::Text* text = _boxFillText.Get()) text->SetText(PercentText(before));
  co_await engine::WaitForSeconds(ShowDelay);

  UpdateBox();
  const float progress = _rewardGroup ? _rewardGroup->GiftBoxProgress : 0;
  // Neither a reward nor an offer is coming, so the continue button appears and no-thanks is not
  // needed.
  if (progress < kFull && !_offerX2) {
    if (engine::Button* b = _continueButton.Get()) b->GetObject().SetActive(true);
    _showRoutine = 0;
    co_return;
  }
  co_await engine::WaitForSeconds(OfferDelay);
  _showRoutine = 0;
  // Read again because the progress can change during the wait. If the bonus was taken with, say,
  // 2 keys and a box at 0.6, no-thanks stays hidden, as CheckBoxProgress moves on by itself.
  const float now = _rewardGroup ? _rewardGroup->GiftBoxProgress : 0;
  if (!(X2ProgressAcquired && Keys() <= 3 && now < kFull)) FadeNoThanks(1, true);
}

void GiftBoxPanel::UpdateBox() {
  const float before = _rewardGroup ? _rewardGroup->PrevGiftBoxProgress : 0;
  const float progress = _rewardGroup ? _rewardGroup->GiftBoxProgress : 0;
  if (engine::Image* fill = _boxFill.Get()) {
    engine::Tweener::Kill(fill);
    fill->FillAmount = before;
    // The tween may finish after the panel is gone, so its callback holds a Ref and tests it
    // instead of using this.
    engine::Ref<GiftBoxPanel> self(this);
    engine::tween::FillAmount(*fill, std::min(progress, 1.0f), FillSeconds).OnComplete([self] {
      if (GiftBoxPanel* panel = self.Get()) panel->CheckBoxProgress();
    });
  } else {
    // Without a fill image there is no tween to wait for, so the next step is taken directly.
    CheckBoxProgress();
  }
  if (engine::Text* text = _boxFillText.Get()) text->SetText(PercentText(progress));
  if (X2ProgressAcquired && progress <= kFull && Keys() <= 2) {
    FadeNoThanks(0, false);
    HideX2();
  }
}

// The order of the tests matters: a full box opens its reward even if the bonus was taken, and a
// taken bonus moves on rather than being offered again. If none applies, the panel waits for the
// continue button.
void GiftBoxPanel::CheckBoxProgress() {
  engine::Log::Info("CheckBoxProgress");
  const float progress = _rewardGroup ? _rewardGroup->GiftBoxProgress : 0;
  if (progress >= kFull) {
    HideX2();
    if (BoxRewardUI* reward = _boxRewardUI.Get()) reward->Show();
  } else if (X2ProgressAcquired) {
    HideX2();
    MoveSequenceOn();
  } else if (_offerX2) {
    ShowX2();
  }
}

void GiftBoxPanel::ShowX2() {
  engine::CanvasGroup* group = _x2ProgressGroup.Get();
  if (!group) return;
  engine::Tweener::Kill(group);
  // Made transparent before the group is activated, so it does not flash at its old alpha.
  group->Alpha = 0;
  SetInteractable(_x2Progress.Get(), true);
  group->GetObject().SetActive(true);
  if (engine::Button* b = _x2Progress.Get()) b->GetObject().SetActive(true);
  engine::tween::Fade(*group, 1, X2FadeSeconds);
}

void GiftBoxPanel::HideX2() {
  engine::CanvasGroup* group = _x2ProgressGroup.Get();
  // Once OnX2Aquired has switched the group off, later HideX2 calls end here, so OnX2Hide does not
  // schedule a second move on top of the one in CheckBoxProgress.
  if (!group || !group->GetObject().ActiveInHierarchy()) return;
  SetInteractable(_x2Progress.Get(), false);
  engine::Tweener::Kill(group);
  engine::Ref<GiftBoxPanel> self(this);
  engine::tween::Fade(*group, 0, X2FadeSeconds).OnComplete([self] {
    if (GiftBoxPanel* panel = self.Get()) panel->OnX2Hide();
  });
}

void GiftBoxPanel::OnX2Hide() {
  // Deactivated only now, because doing it before the fade ended would make the offer vanish at
  // once.
  if (engine::CanvasGroup* group = _x2ProgressGroup.Get()) group->GetObject().SetActive(false);
  const float progress = _rewardGroup ? _rewardGroup->GiftBoxProgress : 0;
  if (X2ProgressAcquired && Keys() <= 2 && progress < kFull) {
    SetInteractable(_noThanks.Get(), false);
    if (GetObject().ActiveInHierarchy()) StartRoutine(MoveOnLater());
  }
}

engine::Routine GiftBoxPanel::MoveOnLater() {
  co_await engine::WaitForSeconds(MoveOnDelay);
  MoveSequenceOn();
}

void GiftBoxPanel::FadeNoThanks(float to, bool interactable) {
  // Input changes at once while the alpha still fades: presses count from the start of a fade-in
  // and stop at the start of a fade-out.
  SetInteractable(_noThanks.Get(), interactable);
  engine::CanvasGroup* group = _noThanksGroup.Get();
  if (!group) return;
  engine::Tweener::Kill(group);
  engine::tween::Fade(*group, to, FadeSeconds);
}

void GiftBoxPanel::GetX2() {
  OfferRewarded(_adsService.get(), std::make_shared<ads::X2Progress>(),
                ads::placements::IncreaseChestProgress);
}

// Expects the raised progress and X2ProgressAcquired to be set already; with the flag still false,
// a box below full would lead CheckBoxProgress to show the offer again.
void GiftBoxPanel::OnX2Aquired() {
  if (engine::CanvasGroup* group = _x2ProgressGroup.Get()) group->GetObject().SetActive(false);
  UpdateBox();
}

void GiftBoxPanel::NoThanks() {
  MoveSequenceOn();
}

void GiftBoxPanel::Hide() {
  // ShowRoutine activates this group again at the next showing.
  if (engine::CanvasGroup* group = _noThanksGroup.Get()) group->GetObject().SetActive(false);
}

}  // namespace gameui
