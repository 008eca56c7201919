/*
 * Runs the chests screen, where each opened chest costs a key and pays out coins, a ball or a
 * slingshot. Show generates the rewards and resets the chests; a press then travels from ChestUI
 * to OpenChest, which spends the key, shows and hands over the reward, and ends in UpdateKeys.
 * UpdateKeys chooses between the row of keys and the ad offer for more, and the offer path also
 * leads to the no-thanks button, at once or after a wait. TotalOpened and the collected keys steer
 * these choices, and _showNoThanks holds the pending wait.
 */
#include "ui/rewards/ChestsPanel.h"

#include "ads/AdActions.h"
#include "ads/AdPlacements.h"
#include "ads/IAdsService.h"
#include "economy/inventory/PlayerInventory.h"
#include "economy/rewards/BoxRewardGenerator.h"
#include "economy/rewards/ChestRewardGenerator.h"
#include "economy/rewards/ChestsProgression.h"
#include "economy/roundend/RoundEndSequenceRunner.h"
#include "economy/wallets/WalletsFacade.h"
#include "ecs/World.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/UiTweens.h"
#include "services/analytics/IAnalyticsProvider.h"
#include "ui/core/ScreenComponents.h"
#include "ui/rewards/RewardOffers.h"

namespace gameui {
namespace {

void SetInteractable(engine::Button* button, bool on) {
  if (button) button->Interactable = on;
}

void FadeGroup(engine::CanvasGroup* group, float to) {
  if (!group) return;
  // Ends the previous fade first, so that opposite fades on one group do not fight over its alpha.
  engine::Tweener::Kill(group);
  engine::tween::Fade(*group, to, ChestsPanel::FadeSeconds);
}

}  // namespace

void ChestsPanel::Init(ecs::World& world, ecs::Entity screen) {
  world.Add<game::ChestsPanelView>(screen).View = this;
  _world = &world;
  _chestsProgression = FromProject<economy::ChestsProgression>();
  _rewardGenerator = FromProject<economy::ChestRewardGenerator>();
  _adsService = FromProject<ads::IAdsService>();
  _playerInventory = FromProject<economy::PlayerInventory>();
  _boxRewardGenerator = FromProject<economy::BoxRewardGenerator>();
  _wallets = FromScene<economy::WalletsFacade>();
  for (size_t i = 0; i < _chests.size(); ++i)
    if (ChestUI* chest = _chests[i].Get()) {
      // A chest without Controller refuses every press, and its ID indexes both _chests and
      // ChestRewards, so the two lists must keep the same order.
      chest->Controller = this;
      chest->ID = static_cast<std::int32_t>(i);
    }
}

void ChestsPanel::Awake() {
  if (engine::Button* button = _addKeys.Get())
    _addKeysToken = button->OnClick.Subscribe([this] { AddKeys(); });
  if (engine::Button* button = _noThanks.Get())
    _noThanksToken = button->OnClick.Subscribe([this] { NoThanks(); });
}

void ChestsPanel::OnDestroy() {
  if (engine::Button* button = _addKeys.Get()) button->OnClick.Unsubscribe(_addKeysToken);
  if (engine::Button* button = _noThanks.Get()) button->OnClick.Unsubscribe(_noThanksToken);
}

void ChestsPanel::Show() {
  if (_rewardGenerator) _rewardGenerator->Generate();
  if (engine::Image* epic = _epicRewardIcon.Get(); epic && _boxRewardGenerator) {
    const economy::BoxRewardGenerator& box = *_boxRewardGenerator;
    // A missing ball or slingshot clears the icon to a null sprite.
    epic->Sprite = box.IsBullet ? (box.BulletReward ? box.BulletReward->Icon : nullptr)
                                : (box.SlingshotReward ? box.SlingshotReward->Icon : nullptr);
  }
  for (auto& chest : _chests)
    if (ChestUI* c = chest.Get()) c->ResetChest(RegularChest);
  // Chests and count are reset before UpdateKeys reads them, or the new visit would be judged by
  // the previous one.
  TotalOpened = 0;
  UpdateKeys();
  // Follows UpdateKeys, which starts the delayed reveal when there are no keys. The button is
  // hidden now, but that wait keeps running and brings it back.
  HideNoThanks(false);
  // UpdateKeys turns this label into "continue" once enough chests are opened, so each Show puts
  // the refusal back.
  if (engine::Text* text = _noThanksText.Get()) text->SetText("不，谢谢");
}

void ChestsPanel::Hide() {
  StopNoThanksRoutine();
  if (!_boxRewardGenerator || _boxRewardGenerator->FirstChestRewardGranted) return;
  // The first visit uses up the guaranteed ball, whether or not the sixth chest was reached.
  _boxRewardGenerator->FirstChestRewardGranted = true;
  _boxRewardGenerator->SetIgnoreFirstChestReward();
}

void ChestsPanel::UpdateKeys() {
  const int keys = _chestsProgression ? _chestsProgression->CollectedKeys() : 0;
  // With two keys collected, images 0 and 1 get the available sprite and the rest the unavailable
  // one.
  for (size_t i = 0; i < _keys.size(); ++i)
    if (engine::Image* key = _keys[i].Get())
      key->Sprite = static_cast<int>(i) < keys ? _availableKey : _unAvailableKey;
  const int chests = static_cast<int>(_chests.size());
  if (keys > 0 || TotalOpened > chests)
    HideAddKeys();
  else
    ShowAddKeys();
  // Decided by the count because the chest being opened has not set IsOpened yet, so AllOpened
  // would still say no on the last one.
  if (TotalOpened >= chests) {
    SetInteractable(_noThanks.Get(), true);
    FadeGroup(_noThanksGroup.Get(), 1);
    if (engine::Text* text = _noThanksText.Get()) text->SetText("continue");
  }
}

void ChestsPanel::ShowAddKeys() {
  // After six opened chests the offer still appears; after seven only the row of keys fades out
  // and no-thanks follows.
  if (TotalOpened <= MaxOpenedForKeysOffer) {
    FadeGroup(_addKeysGroup.Get(), 1);
    SetInteractable(_addKeys.Get(), true);
  }
  FadeGroup(_keysGroup.Get(), 0);
  // UpdateKeys may bring control here repeatedly, and each pass must replace the pending wait, not
  // add another.
  StopNoThanksRoutine();
  if (AllOpened())
    ShowNoThanksNow();
  else if (GetObject().ActiveInHierarchy())
    _showNoThanks = StartRoutine(ShowNoThanksLater());
}

void ChestsPanel::HideAddKeys() {
  FadeGroup(_addKeysGroup.Get(), 0);
  SetInteractable(_addKeys.Get(), false);
  FadeGroup(_keysGroup.Get(), 1);
}

engine::Routine ChestsPanel::ShowNoThanksLater() {
  co_await engine::WaitForSeconds(NoThanksDelay);
  _showNoThanks = 0;
  ShowNoThanksNow();
}

void ChestsPanel::ShowNoThanksNow() {
  SetInteractable(_noThanks.Get(), true);
  FadeGroup(_noThanksGroup.Get(), 1);
}

void ChestsPanel::HideNoThanks(bool fade) {
  SetInteractable(_noThanks.Get(), false);
  engine::CanvasGroup* group = _noThanksGroup.Get();
  if (!group) return;
  if (fade) {
    FadeGroup(group, 0);
    return;
  }
  // The immediate form must also end a running fade, which would otherwise raise the alpha again.
  engine::Tweener::Kill(group);
  group->Alpha = 0;
}

void ChestsPanel::StopNoThanksRoutine() {
  if (_showNoThanks) StopRoutine(_showNoThanks);
  _showNoThanks = 0;
}

bool ChestsPanel::AllOpened() const {
  // Empty slots are skipped, so a panel with no chests counts as all opened.
  for (const auto& chest : _chests)
    if (const ChestUI* c = chest.Get(); c && !c->IsOpened) return false;
  return true;
}

void ChestsPanel::AddKeys() {
  // The limit is tested again at the press, with the same bound that ShowAddKeys uses.
  OfferRewarded(_adsService.get(), std::make_shared<ads::AddKeys>(),
                ads::placements::GetAdditionalKeys, TotalOpened <= MaxOpenedForKeysOffer);
}

void ChestsPanel::OnAddKeys() {
  // Only redraws: the keys must already be in ChestsProgression. The wait is stopped afterwards
  // because UpdateKeys can start one itself.
  UpdateKeys();
  StopNoThanksRoutine();
  HideNoThanks(true);
}

bool ChestsPanel::OpenChest(int id) {
  if (!_chestsProgression || !_rewardGenerator) return false;
  const int chests = static_cast<int>(_chests.size());
  if (_chestsProgression->CollectedKeys() <= 0 || TotalOpened > chests) return false;
  // Every refusal comes before the count and the keys change, so a false return leaves the state
  // untouched.
  if (id < 0 || id >= static_cast<int>(_rewardGenerator->ChestRewards.size())) return false;
  TotalOpened += 1;
  _chestsProgression->SetCollectedKeys(_chestsProgression->CollectedKeys() - 1);
  // A reference, so the replacement below is stored in the generator's list and both ShowReward
  // and HandOver see it.
  economy::ChestRewardEntry& entry = _rewardGenerator->ChestRewards[id];
  // TotalOpened is already raised, so this matches the sixth chest opened, whichever one was
  // pressed. Until FirstChestRewardGranted is set, that chest's entry becomes the ball in
  // BulletReward.
  if (_boxRewardGenerator && !_boxRewardGenerator->FirstChestRewardGranted &&
      TotalOpened == FirstRewardChest) {
    entry.Type = economy::RewardType::Ball;
    entry.Ball = _boxRewardGenerator->BulletReward;
  }
  // ChestRewards may be longer than _chests; such an id still pays out, only without a chest to
  // show it.
  if (id < chests)
    if (ChestUI* chest = _chests[id].Get()) chest->ShowReward(entry, OpenedChestIcon);
  HandOver(entry);
  UpdateKeys();
  return true;
}

// Items are added to the inventory by ID and then set as the current one, while gold goes to the
// player's wallet. A missing item or service ends the call with nothing granted. The last
// SkinUnlock argument is true for balls and false for slingshots.
void ChestsPanel::HandOver(const economy::ChestRewardEntry& entry) {
  auto analytics = FromProject<services::IAnalyticsProvider>();
  switch (entry.Type) {
    case economy::RewardType::Ball:
      if (!entry.Ball || !_playerInventory) return;
      _playerInventory->Addbullet(entry.Ball->ID);
      _playerInventory->SetBullet(*entry.Ball);
      if (analytics && entry.Ball->View)
        analytics->SkinUnlock(entry.Ball->View->Name(), "random_chests", true);
      return;
    case economy::RewardType::Slingshot:
      if (!entry.Slinghshot || !_playerInventory) return;
      _playerInventory->AddSlingshot(entry.Slinghshot->ID);
      _playerInventory->SetSlingshot(*entry.Slinghshot);
      if (analytics && entry.Slinghshot->View)
        analytics->SkinUnlock(entry.Slinghshot->View->Name(), "random_chests", false);
      return;
    case economy::RewardType::Gold:
      if (_wallets) _wallets->Player().Add(entry.amount);
      return;
  }
}

void ChestsPanel::NoThanks() {
  auto* runner = economy::RoundEndSequenceRunner::InScene();
  if (runner && runner->IsRunning())
    runner->MoveNext();
  else if (_world)
    UICoreECS::RequestHide(*_world, UICoreECS::Layers::RoundCompletedSequence);
}

}  // namespace gameui
