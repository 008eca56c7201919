/*
 * Runs a reward calendar whose progress lives in the preference store. StartUp waits out the
 * consent window, gives back claimed balls, wires the buttons and advances the day counter;
 * CheckRewards then turns the stored states into icons and picks the day to claim. Claim stores
 * that day as claimed before Grant pays it out, and SecondClaim offers coins or keys again for a
 * rewarded ad. _lastIndex is the day waiting to be claimed and _currentIndex the one claimed last,
 * while short routines time the thanks and the chests hand-over.
 */
#include "ui/dailyreward/DailyReward.h"

#include <algorithm>
#include <climits>
#include <cstdio>

#include "ads/AdActionStorage.h"
#include "ads/AdActions.h"
#include "ads/AdPlacements.h"
#include "ads/IAdsService.h"
#include "ads/IConsentGate.h"
#include "ads/IRewardedAdEvents.h"
#include "economy/inventory/PlayerInventory.h"
#include "economy/wallets/WalletsFacade.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/PrefsStore.h"
#include "services/analytics/IAnalyticsProvider.h"
#include "ui/rewards/ChestsPanel.h"
#include "ui/rewards/RewardOffers.h"
#include "ui/settings/PrivacyPolicyWindow.h"

namespace gameui {
namespace {

constexpr const char* kOwner = "DailyReward";
// A day's stored state; absent means not unlocked yet.
constexpr int kUnclaimed = 0;
constexpr int kClaimed = 1;
constexpr int kAbsent = -1;
// How long the hand-over looks for a chests screen that is still being made.
constexpr float kChestsSearchSeconds = 1;

void SetShown(const engine::Ref<engine::Object>& object, bool shown) {
  if (engine::Object* o = object.Get()) o->SetActive(shown);
}
void SetShown(const engine::Ref<engine::Button>& button, bool shown) {
  if (engine::Button* b = button.Get()) b->GetObject().SetActive(shown);
}

// Searches the active scene root by root and returns the object holding the panel component, or
// null when there is no scene or no panel yet.
engine::Object* FindChestsPanel() {
  engine::Scene* scene = engine::Runtime::Get().Scenes().ActiveScene();
  if (!scene) return nullptr;
  for (const auto& root : scene->Roots())
    if (auto* panel = root->GetComponentInChildren<ChestsPanel>(true)) return &panel->GetObject();
  return nullptr;
}

}  // namespace

std::string DailyReward::RewardKey(int day) {
  return "reward " + std::to_string(day);
}

std::string DailyReward::FormatDate(const bridge::CalendarDate& date) {
  char text[32];
  std::snprintf(text, sizeof text, "%02d-%02d-%03d", date.Month, date.Day, date.Year);
  return text;
}

void DailyReward::Start() {
  StartRoutine(StartUp());
}

// The callbacks capture this, so they must go before the component does. If StartUp never ran,
// _clicks is empty and the cast of a null service gives null, so nothing is unsubscribed.
void DailyReward::OnDestroy() {
  for (auto& [button, token] : _clicks)
    if (engine::Button* b = button.Get()) b->OnClick.Unsubscribe(token);
  if (auto* events = dynamic_cast<ads::IRewardedAdEvents*>(_adsService.get()))
    events->RewardedAdReceivedReward().Unsubscribe(_rewardToken);
}

engine::Routine DailyReward::StartUp() {
  _adsService = FromProject<ads::IAdsService>();
  if (auto* events = dynamic_cast<ads::IRewardedAdEvents*>(_adsService.get()))
    _rewardToken = events->RewardedAdReceivedReward().Subscribe([this] { RefreshWallet(); });
  // The calendar waits for the player's answer to the consent window, and for the window
  // itself while the ads service may still open it.
  auto* consent = dynamic_cast<ads::IConsentGate*>(_adsService.get());
  while (PrivacyPolicyWindow::FindShown() || (consent && consent->ConsentPending()))
    co_await engine::NextFrame();
  RestoreSpecialBalls();
  // Both marks start hidden; CheckRewards only touches unlocked days, so later days keep showing
  // neither.
  for (DailyRewardInfo& day : dailyRewards) {
    SetShown(day.AvailableReward, false);
    SetShown(day.TakenReward, false);
  }
  WireButtons();

  engine::PrefsStore& prefs = engine::Prefs::Store();
  const std::string today = FormatDate(bridge::LocalClock::Today());
  // A missing entry reads as today and therefore does not advance the counter. CheckRewards
  // deletes the entry when it unlocks a day and Claim writes it again, which is how an unclaimed
  // day holds back the next one.
  const std::string lastEntry = prefs.GetString(LastEntryKey, today);
  _numberOfReward = prefs.Read(kOwner, NumberOfRewardKey, 0, {0, INT_MAX});
  // With a counter of 1 and a claim stored on 03-04-2024, a start on 03-05-2024 raises it to 2 and
  // so unlocks day index 1.
  if (lastEntry != today) {
    ++_numberOfReward;
    prefs.SetInt(NumberOfRewardKey, _numberOfReward);
  }
  CheckRewards();
  SetShown(rewardPanel, _hasOtherReward);
  // A first run offers nothing; the next start offers day 0, even on the same date.
  if (_numberOfReward == 0) prefs.SetInt(NumberOfRewardKey, 1);
  engine::Prefs::Save();
  co_return;
}

// Each subscription is kept with its button so that OnDestroy can undo it; buttons that are not
// set are skipped.
void DailyReward::WireButtons() {
  auto wire = [this](const engine::Ref<engine::Button>& button, auto handler) {
    if (engine::Button* b = button.Get())
      _clicks.emplace_back(button, b->OnClick.Subscribe([this, handler] { (this->*handler)(); }));
  };
  wire(getBttn, &DailyReward::Claim);
  wire(getDoubleBttn, &DailyReward::SecondClaim);
  wire(getInactiveBttn, &DailyReward::Close);
  wire(noThanksBttn, &DailyReward::Close);
}

// Walks the unlocked days in order, so _hasOtherReward ends up describing the last of them:
// claimed, claimed, unclaimed leaves it true.
void DailyReward::CheckRewards() {
  engine::PrefsStore& prefs = engine::Prefs::Store();
  // The counter can outgrow the table: a counter of 9 with 7 days checks indexes 0 to 6.
  const int days = std::min(_numberOfReward, static_cast<int>(dailyRewards.size()));
  for (int d = 0; d < days; ++d) {
    DailyRewardInfo& day = dailyRewards[d];
    int state = prefs.Read(kOwner, RewardKey(d), kAbsent, {kUnclaimed, kClaimed});
    if (state == kAbsent) {
      // Unlocked now; the day counter stands still until this day is claimed.
      prefs.SetInt(RewardKey(d), kUnclaimed);
      prefs.DeleteKey(LastEntryKey);
      engine::Prefs::Save();
      state = kUnclaimed;
    }
    if (state == kClaimed) {
      SetShown(day.AvailableReward, false);
      SetShown(day.TakenReward, true);
      _hasOtherReward = false;
      continue;
    }
    SetShown(day.AvailableReward, true);
    SetShown(day.TakenReward, false);
    SetShown(getBttn, true);
    SetShown(getDoubleBttns, false);
    // Only the first unclaimed day is taken, so the oldest waiting reward is claimed first. The
    // flag stays set until Claim clears it.
    if (!_setLastIndex) {
      _lastIndex = d;
      _setLastIndex = true;
    }
    _hasOtherReward = true;
  }
}

// Marks the waiting day as claimed, shows the thanks, pays the reward and starts the timer that
// ends the thanks.
void DailyReward::Claim() {
  // Only an unclaimed day can be claimed: a second press during the thanks would grant twice.
  if (!_setLastIndex || _lastIndex >= static_cast<int>(dailyRewards.size())) return;
  engine::Prefs::SetInt(RewardKey(_lastIndex), kClaimed);
  engine::Prefs::Save();
  // Must be cleared before CheckRewards below, which can then pick the next unclaimed day;
  // _currentIndex keeps the day being paid for Grant and SecondClaim.
  _setLastIndex = false;
  _currentIndex = _lastIndex;
  _secondClaimAsked = false;
  const DailyRewardInfo& day = dailyRewards[_currentIndex];
  SetShown(takenPanel, true);
  if (engine::Image* icon = iconTaken.Get(); icon && day.Icon) icon->Sprite = day.Icon->Sprite;
  CheckRewards();
  if (!_setLastIndex) SetShown(getBttn, false);
  Grant();
  // Coins and keys have a second claim, so the flag keeps the panel open after the thanks, with
  // the double offer in place of the claim button. Ball days have none.
  if (day.Type == DailyRewardType::Coins || day.Type == DailyRewardType::Keys) {
    _hasOtherReward = true;
    SetShown(getBttn, false);
    SetShown(getDoubleBttns, true);
  }
  // Storing the claim date lets the counter move again: a start on the same date changes nothing,
  // one on another date adds a day.
  engine::Prefs::SetString(LastEntryKey, FormatDate(bridge::LocalClock::Today()));
  engine::Prefs::Save();
  // A timer left from an earlier claim would hide the new thanks too soon.
  if (_closeTaken) StopRoutine(_closeTaken);
  _closeTaken = StartRoutine(CloseTakenLater());
}

// Ends the thanks and leaves the calendar open only if Claim left something to offer. The flag is
// then spent.
engine::Routine DailyReward::CloseTakenLater() {
  co_await engine::WaitForSeconds(TakenSeconds);
  SetShown(takenPanel, false);
  SetShown(rewardPanel, _hasOtherReward);
  _hasOtherReward = false;
  _closeTaken = 0;
}

// Pays out the day in _currentIndex, so Claim must set that first. Coins go straight to the
// wallet, balls to the catalogue and inventory, and keys are queued as an action for the chests.
void DailyReward::Grant() {
  const DailyRewardInfo& day = dailyRewards[_currentIndex];
  if (auto analytics = FromProject<services::IAnalyticsProvider>())
    analytics->DailyReward(_currentIndex);
  switch (day.Type) {
    case DailyRewardType::Coins:
      if (auto wallets = FromScene<economy::WalletsFacade>()) wallets->Player().Add(day.Count);
      if (engine::Text* text = textTaken.Get()) text->SetText("+" + std::to_string(day.Count));
      return;
    case DailyRewardType::Arrows:
      AddSpecialBall(arrows);
      if (engine::Text* text = textTaken.Get()) text->SetText("");
      return;
    case DailyRewardType::Mjolnir:
      AddSpecialBall(mjolnir);
      if (engine::Text* text = textTaken.Get()) text->SetText("");
      return;
    case DailyRewardType::Keys:
      if (auto storage = FromProject<ads::AdActionStorage>())
        storage->RegisterAction(std::make_shared<ads::AddKeysDailyReward>());
      if (engine::Text* text = textTaken.Get()) text->SetText("+" + std::to_string(DailyKeys));
      StartRoutine(HandOverToChests());
      return;
  }
}

// Repeats the reward of _currentIndex through a rewarded ad. Ball days leave asked false, and a
// refused offer keeps the button so the player can try again.
void DailyReward::SecondClaim() {
  CheckRewards();
  if (_secondClaimAsked || _currentIndex >= static_cast<int>(dailyRewards.size())) return;
  const DailyRewardInfo& day = dailyRewards[_currentIndex];
  bool asked = false;
  if (day.Type == DailyRewardType::Keys)
    asked = OfferRewarded(_adsService.get(), std::make_shared<ads::AddKeysDailyReward>(),
                          ads::placements::GetAdditionalKeysDailyReward);
  else if (day.Type == DailyRewardType::Coins)
    asked = OfferRewarded(_adsService.get(), std::make_shared<ads::AddCoinsDailyReward>(day.Count),
                          ads::placements::GetCoinsDailyReward);
  // One second claim per day: the offer goes once its ad is on.
  if (asked) {
    _secondClaimAsked = true;
    SetShown(getDoubleBttns, false);
  }
}

void DailyReward::Close() {
  SetShown(rewardPanel, false);
}

// Runs for every rewarded ad that pays out, not just the calendar's; an inactive object starts no
// routine.
void DailyReward::RefreshWallet() {
  if (GetObject().ActiveInHierarchy()) StartRoutine(RefreshLater());
}

engine::Routine DailyReward::RefreshLater() {
  // Other panels' ads end here too: the calendar's thanks only shows while it is open.
  const bool open = IsOpen();
  co_await engine::WaitForSeconds(RefreshDelay);
  if (auto wallets = FromScene<economy::WalletsFacade>())
    wallets->Player().SetAmount(wallets->Player().Amount());
  if (!open) co_return;
  SetShown(takenPanel, true);
  co_await engine::WaitForSeconds(TakenSeconds);
  SetShown(takenPanel, false);
  SetShown(rewardPanel, false);
}

// Lends the calendar's background to the chests screen, keeps that screen's content hidden while
// the calendar is open, and destroys the background once the chests close.
engine::Routine DailyReward::HandOverToChests() {
  co_await engine::WaitForSeconds(HandOverDelay);
  float searched = 0;
  engine::Object* panel = FindChestsPanel();
  // The chests screen is made a frame or two after the keys are granted.
  while (!panel && searched < kChestsSearchSeconds) {
    co_await engine::NextFrame();
    // Unscaled time keeps the one-second limit running even when game time is slowed or paused.
    searched += engine::Time::UnscaledDelta();
    panel = FindChestsPanel();
  }
  engine::Object* back = backForChestPanel.Get();
  if (!panel || !back) co_return;
  const engine::Ref<engine::Object> chests(panel);
  back->SetParent(panel, false);
  // First among the siblings, the background is drawn behind the chests.
  back->SetAsFirstSibling();
  back->GetTransform().SetLocalScale({1, 1, 1});
  // The chests wait behind the calendar until it closes.
  std::vector<engine::Ref<engine::Object>> shown;
  for (const auto& child : panel->Children())
    if (child->ActiveSelf()) {
      // Only children that were active are remembered, so those hidden beforehand stay hidden when
      // the rest return. The background is by now one of the children and is treated alike.
      shown.emplace_back(child.get());
      child->SetActive(false);
    }
  // Named waits: gcc 12 destroys the captures of a temporary awaited in place twice.
  engine::WaitUntil calendarClosed = engine::WaitWhile([this] { return IsOpen(); });
  co_await calendarClosed;
  for (const auto& child : shown)
    if (engine::Object* o = child.Get()) o->SetActive(true);
  engine::WaitUntil chestsClosed =
      engine::WaitWhile([chests] { return chests && chests->ActiveInHierarchy(); });
  co_await chestsClosed;
  if (engine::Object* lent = backForChestPanel.Get()) engine::Destroy(lent);
}

// A catalogue bound in the project wins over the one set on this component; the result may be
// null.
economy::BulletsGroup* DailyReward::Catalogue() const {
  if (auto bound = FromProject<economy::BulletsGroup>()) return bound.get();
  return bulletsGroup.get();
}

// Arrows go before Mjolnir, matching the order of their days, because AddSpecialBall derives IDs
// from the order of adding.
void DailyReward::RestoreSpecialBalls() {
  engine::PrefsStore& prefs = engine::Prefs::Store();
  if (prefs.Read(kOwner, RewardKey(ArrowsDay), kAbsent) == kClaimed) AddSpecialBall(arrows);
  if (prefs.Read(kOwner, RewardKey(MjolnirDay), kAbsent) == kClaimed) AddSpecialBall(mjolnir);
}

void DailyReward::AddSpecialBall(const economy::BulletData& ball) {
  economy::BulletsGroup* catalogue = Catalogue();
  auto inventory = FromProject<economy::PlayerInventory>();
  if (!catalogue || !inventory) return;
  auto& balls = catalogue->Bullets;
  // A game scene started again in the same run finds the ball already added.
  auto it = std::find_if(balls.begin(), balls.end(), [&](const economy::BulletData& entry) {
    return ball.View && entry.View == ball.View;
  });
  if (it == balls.end()) {
    economy::BulletData added = ball;
    // The ID equals the index the ball is about to get: in a catalogue of 10 it becomes 10, and
    // the next one added gets 11.
    added.ID = static_cast<std::int32_t>(balls.size());
    balls.push_back(added);
    it = std::prev(balls.end());
  }
  // A copy, so the inventory calls do not hold a reference into the vector.
  const economy::BulletData entry = *it;
  inventory->Addbullet(entry.ID);
  inventory->SetBullet(entry);
}

}  // namespace gameui
