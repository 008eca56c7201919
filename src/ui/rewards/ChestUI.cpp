/*
 * Drives a single chest: its closed look, the press that tries to open it, and the display of its
 * reward. A press reaches Open, which asks the ChestsPanel in Controller to spend a key; the panel
 * calls ShowReward back on the same chest before OpenChest returns. ResetChest must run before the
 * chest can be opened again, since it is what clears IsOpened.
 */
#include "ui/rewards/ChestUI.h"

#include <string>

#include "engine/platform/Haptics.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "ui/rewards/ChestsPanel.h"
#include "ui/rewards/RewardOffers.h"
#include "ui/settings/AudioGroup.h"
#include "ui/settings/PlayerSettings.h"

namespace gameui {
namespace {

constexpr int kOpenSound = 1;

bool VibrationOn() {
  auto settings = FromProject<PlayerSettings>();
  return settings && settings->VibroEnbaled;
}

void SetShown(engine::Behaviour* part, bool shown) {
  if (part) part->GetObject().SetActive(shown);
}

// Shows `graphic` fading in from transparent.
void FadeInGraphic(engine::Graphic& graphic) {
  // A fade left over from an earlier reward would go on changing the alpha set below.
  engine::Tweener::Kill(&graphic);
  graphic.Color.a = 0;
  engine::tween::Fade(graphic, 1, ChestUI::RewardFadeSeconds);
}

}  // namespace

void ChestUI::ResetChest(const std::shared_ptr<engine::Sprite>& closedSprite) {
  IsOpened = false;
  if (engine::Animator* animator = _animator.Get()) animator->Play("Idle", -1, 0);
  if (engine::Image* chest = _chest.Get()) chest->Sprite = closedSprite;
  SetShown(_reward.Get(), false);
  SetShown(_amount.Get(), false);
  SetShown(_coin.Get(), false);
  // Comes last so that the chest image is active and back at its fixed size whatever the animator
  // left behind.
  ShowChestImage();
}

void ChestUI::ShowChestImage() {
  engine::Image* chest = _chest.Get();
  if (!chest) return;
  chest->GetObject().SetActive(true);
  if (auto* rect = chest->GetComponent<engine::RectTransform>())
    rect->SizeDelta = {ChestWidth, ChestHeight};
}

void ChestUI::OnDisable() {
  ShowChestImage();
}

void ChestUI::OnPointerDown(const engine::PointerEventData&) {
  if (!IsOpened) Open();
}

void ChestUI::Open() {
  ChestsPanel* panel = Controller.Get();
  // IsOpened turns true only after OpenChest returns, so it is still false while the panel hands
  // over the reward and updates its keys.
  if (panel && panel->OpenChest(ID)) {
    IsOpened = true;
    if (VibrationOn()) engine::Haptics::Play(engine::HapticPattern::Success);
    if (auto sounds = FromScene<AudioGroup>()) sounds->PlaySound(kOpenSound);
    return;
  }
  // Reached without a panel or when it refuses; the chest stays closed and can be pressed again.
  if (engine::Animator* animator = _animator.Get()) animator->Play("FailtureClick", -1, 0);
  if (VibrationOn()) engine::Haptics::Play(engine::HapticPattern::Failure);
}

void ChestUI::ShowReward(const economy::ChestRewardEntry& entry,
                         const std::shared_ptr<engine::Sprite>& openedSprite) {
  // Gold uses the coin and amount, other types the reward image; each branch hides the other's
  // parts.
  if (entry.Type == economy::RewardType::Gold) {
    if (engine::Text* amount = _amount.Get()) amount->SetText(std::to_string(entry.amount));
    SetShown(_coin.Get(), true);
    SetShown(_amount.Get(), true);
    SetShown(_reward.Get(), false);
    if (engine::Image* coin = _coin.Get()) FadeInGraphic(*coin);
  } else {
    SetShown(_coin.Get(), false);
    SetShown(_amount.Get(), false);
    if (engine::Image* reward = _reward.Get()) {
      // An entry without its item gives a null sprite instead of a crash.
      reward->Sprite = entry.Type == economy::RewardType::Ball
                           ? (entry.Ball ? entry.Ball->Icon : nullptr)
                           : (entry.Slinghshot ? entry.Slinghshot->Icon : nullptr);
      reward->GetObject().SetActive(true);
      FadeInGraphic(*reward);
    }
  }
  if (engine::Animator* animator = _animator.Get()) animator->Play("Open", -1, 0);
  if (engine::Image* chest = _chest.Get()) chest->Sprite = openedSprite;
}

}  // namespace gameui
