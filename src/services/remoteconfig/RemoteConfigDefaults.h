/*
 * Holds the starting value of each remote key and the limits for the integer ones. Describe
 * attaches those limits to the authored fields, and RemoteConfigManager registers the same
 * constants for served values, so one edit here changes both checks. A new key also needs its
 * entry in the manager's RegisteredDefaults, and in RegisteredRanges if it is an integer.
 */
#pragma once

#include <string>

#include "engine/assets/Asset.h"
#include "engine/reflect/Field.h"
#include "services/remoteconfig/IRemoteConfigService.h"

namespace services {

// The value of every remote key until a fetch replaces it, and beside each integer the range
// a served value must keep (the authored default must keep it too).
class RemoteConfigDefaults : public engine::Asset {
 public:
  // Both ends of a range are allowed values.
  static constexpr RemoteConfigRange OfferChanceRange{0, 100};  // Percent.
  static constexpr RemoteConfigRange StoreRewardRange{0, 1000000};
  // A served 0 is refused, which leaves the key at its default.
  static constexpr RemoteConfigRange LevelBallsRange{1, 100};
  // Nothing is granted for 0 or less.
  static constexpr RemoteConfigRange MoneyForLevelRange{-1000000, 1000000};
  static constexpr RemoteConfigRange LevelFunnelIdRange{0, 1000};
  static constexpr RemoteConfigRange InterTimerRange{0, 86400};  // Seconds.

  // These initialisers are also what the manager falls back on when no asset is set, so each
  // integer must lie in its range above.
  int defaultOfferChestProgressIncreaseChance = 30;
  // Written without "#", which the colour reader puts in front itself.
  std::string default_store_button_color = "00D900";
  std::string default_bubble_speech = "MISS ME!";
  std::string default_sign_speech = "LOOSER!";
  int default_store_reward = 1000;
  int default_level_balls = 6;
  int default_money_for_level = 100;
  int default_level_funnel_id = 0;
  bool default_internet_window_active = true;
  int default_inter_timer = 30;

  template <class D>
  static void Describe(D& d) {
    using R = RemoteConfigDefaults;
    // The limits are small enough for a double to hold them exactly.
    auto within = [](engine::FieldInfo& field, const RemoteConfigRange& range) {
      field.Range(static_cast<double>(range.Min), static_cast<double>(range.Max));
    };
    within(d.Field("defaultOfferChestProgressIncreaseChance",
                   &R::defaultOfferChestProgressIncreaseChance),
           OfferChanceRange);
    d.Field("default_store_button_color", &R::default_store_button_color);
    d.Field("default_bubble_speech", &R::default_bubble_speech);
    d.Field("default_sign_speech", &R::default_sign_speech);
    within(d.Field("default_store_reward", &R::default_store_reward), StoreRewardRange);
    within(d.Field("default_level_balls", &R::default_level_balls), LevelBallsRange);
    within(d.Field("default_money_for_level", &R::default_money_for_level), MoneyForLevelRange);
    within(d.Field("default_level_funnel_id", &R::default_level_funnel_id), LevelFunnelIdRange);
    d.Field("default_internet_window_active", &R::default_internet_window_active);
    within(d.Field("default_inter_timer", &R::default_inter_timer), InterTimerRange);
  }
};

}  // namespace services
