#pragma once

#include <string>

#include "engine/assets/Asset.h"

namespace services {

// The value of every remote key until a fetch replaces it.
class RemoteConfigDefaults : public engine::Asset {
 public:
  int defaultOfferChestProgressIncreaseChance = 30;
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
    d.Field("defaultOfferChestProgressIncreaseChance", &R::defaultOfferChestProgressIncreaseChance);
    d.Field("default_store_button_color", &R::default_store_button_color);
    d.Field("default_bubble_speech", &R::default_bubble_speech);
    d.Field("default_sign_speech", &R::default_sign_speech);
    d.Field("default_store_reward", &R::default_store_reward);
    d.Field("default_level_balls", &R::default_level_balls);
    d.Field("default_money_for_level", &R::default_money_for_level);
    d.Field("default_level_funnel_id", &R::default_level_funnel_id);
    d.Field("default_internet_window_active", &R::default_internet_window_active);
    d.Field("default_inter_timer", &R::default_inter_timer);
  }
};

}  // namespace services
