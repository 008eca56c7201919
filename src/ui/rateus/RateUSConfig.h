#pragma once

#include <cstdint>
#include <string>

#include "engine/assets/Asset.h"

namespace gameui {

// When the rate-us prompt comes and where its rating leads.
struct RateUSConfig {
  // The store page.
  std::string RedirectURL;
  // Only a five-star rating goes on to the store page.
  bool FiveStarsOnlyRedirect = false;
  // The level index at which the first prompt comes.
  std::int32_t ShowLevel = 0;

  template <class D>
  static void Describe(D& d) {
    d.Field("RedirectURL", &RateUSConfig::RedirectURL);
    d.Field("FiveStarsOnlyRedirect", &RateUSConfig::FiveStarsOnlyRedirect);
    d.Field("ShowLevel", &RateUSConfig::ShowLevel);
  }
};

// The prompt's settings per store; the game uses AndroidConfig on every platform.
class RateUSBehaviourConfig final : public engine::Asset {
 public:
  RateUSConfig AndroidConfig;
  RateUSConfig IosConfig;

  template <class D>
  static void Describe(D& d) {
    d.Field("AndroidConfig", &RateUSBehaviourConfig::AndroidConfig);
    d.Field("IosConfig", &RateUSBehaviourConfig::IosConfig);
  }
};

}  // namespace gameui
