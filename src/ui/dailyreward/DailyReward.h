#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bridge/time/LocalClock.h"
#include "economy/inventory/BulletsGroup.h"
#include "engine/core/Behaviour.h"
#include "engine/routines/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/settings/BackButton.h"

namespace ads {
class IAdsService;
}

namespace gameui {

enum class DailyRewardType : std::int32_t { Coins = 0, Arrows = 1, Keys = 2, Mjolnir = 3 };

// One day of the calendar; its place in the table is the day index.
struct DailyRewardInfo {
  // Coins of a Coins day.
  std::int32_t Count = 0;
  DailyRewardType Type = DailyRewardType::Coins;
  engine::Ref<engine::Object> AvailableReward;
  engine::Ref<engine::Object> TakenReward;
  engine::Ref<engine::Image> Icon;

  template <class D>
  static void Describe(D& d) {
    d.Field("Count", &DailyRewardInfo::Count);
    d.Field("Type", &DailyRewardInfo::Type);
    d.Field("AvailableReward", &DailyRewardInfo::AvailableReward);
    d.Field("TakenReward", &DailyRewardInfo::TakenReward);
    d.Field("Icon", &DailyRewardInfo::Icon);
  }
};

// The daily reward calendar: each local date the game starts on after a claim unlocks the next
// day of the table; unclaimed days wait. Coins and keys can be claimed once more for an ad,
// and the two special balls, which the catalogue asset does not hold, are given back at every
// start. All state is in the preference store.
class DailyReward final : public engine::Behaviour, public IBackClosable {
 public:
  static constexpr const char* NumberOfRewardKey = "numberOfReward";
  static constexpr const char* LastEntryKey = "lastEntry";
  // The special balls' days, as the calendar is laid out.
  static constexpr int ArrowsDay = 2;
  static constexpr int MjolnirDay = 6;
  static constexpr float TakenSeconds = 3;
  static constexpr float RefreshDelay = 0.2f;
  static constexpr float HandOverDelay = 0.1f;
  static constexpr int DailyKeys = 3;

  template <class D>
  static void Describe(D& d) {
    d.Field("dailyRewards", &DailyReward::dailyRewards);
    d.Field("getBttn", &DailyReward::getBttn);
    d.Field("getDoubleBttn", &DailyReward::getDoubleBttn);
    d.Field("getInactiveBttn", &DailyReward::getInactiveBttn);
    d.Field("noThanksBttn", &DailyReward::noThanksBttn);
    d.Field("getDoubleBttns", &DailyReward::getDoubleBttns);
    d.Field("backForChestPanel", &DailyReward::backForChestPanel);
    d.Field("rewardPanel", &DailyReward::rewardPanel);
    d.Field("takenPanel", &DailyReward::takenPanel);
    d.Field("textTaken", &DailyReward::textTaken);
    d.Field("iconTaken", &DailyReward::iconTaken);
    d.Field("bulletsGroup", &DailyReward::bulletsGroup);
    d.Field("arrows", &DailyReward::arrows);
    d.Field("mjolnir", &DailyReward::mjolnir);
  }

  // "reward 2": the preference key of a day.
  static std::string RewardKey(int day);
  // "03-04-2024": month, day and year (at least three digits), as "lastEntry" stores dates.
  static std::string FormatDate(const bridge::CalendarDate& date);

  void Claim();
  void SecondClaim();
  void Close();

  int DaysUnlocked() const { return _numberOfReward; }
  // The day the claim button claims.
  int NextDay() const { return _lastIndex; }
  bool IsOpen() const { return rewardPanel && rewardPanel->ActiveSelf(); }
  bool IsOpenInFront() const override { return IsOpen(); }
  void CloseByBack() override { Close(); }
  engine::Button* ClaimButton() const { return getBttn.Get(); }
  engine::Button* SecondClaimButton() const { return getDoubleBttn.Get(); }
  engine::Button* NoThanksButton() const { return noThanksBttn.Get(); }
  engine::Button* CloseButton() const { return getInactiveBttn.Get(); }

  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine StartUp();
  void CheckRewards();
  void Grant();
  void AddSpecialBall(const economy::BulletData& ball);
  void RestoreSpecialBalls();
  void WireButtons();
  void RefreshWallet();
  engine::Routine RefreshLater();
  engine::Routine CloseTakenLater();
  engine::Routine HandOverToChests();
  economy::BulletsGroup* Catalogue() const;

  std::vector<DailyRewardInfo> dailyRewards;
  engine::Ref<engine::Button> getBttn;
  engine::Ref<engine::Button> getDoubleBttn;
  engine::Ref<engine::Button> getInactiveBttn;
  engine::Ref<engine::Button> noThanksBttn;
  engine::Ref<engine::Object> getDoubleBttns;
  engine::Ref<engine::Object> backForChestPanel;
  engine::Ref<engine::Object> rewardPanel;
  engine::Ref<engine::Object> takenPanel;
  engine::Ref<engine::Text> textTaken;
  engine::Ref<engine::Image> iconTaken;
  std::shared_ptr<economy::BulletsGroup> bulletsGroup;
  economy::BulletData arrows;
  economy::BulletData mjolnir;

  int _currentIndex = 0;
  int _numberOfReward = 0;
  int _lastIndex = 0;
  bool _setLastIndex = false;
  bool _hasOtherReward = false;
  bool _secondClaimAsked = false;
  std::shared_ptr<ads::IAdsService> _adsService;
  int _rewardToken = 0;
  std::vector<std::pair<engine::Ref<engine::Button>, int>> _clicks;
  engine::RoutineId _closeTaken = 0;
};

}  // namespace gameui
