#pragma once

#include <string>

#include "engine/core/Behaviour.h"

namespace ads {

// The header-bidding SDK's settings object in the scene; it does nothing at run time.
class BidderAdsService final : public engine::Behaviour {
 public:
  std::string bidderAppID;
  bool bidderEnableLogging = false;
  bool bidderEnableGeoLocation = false;

  template <class D>
  static void Describe(D& d) {
    d.Field("bidderAppID", &BidderAdsService::bidderAppID);
    d.Field("bidderEnableLogging", &BidderAdsService::bidderEnableLogging);
    d.Field("bidderEnableGeoLocation", &BidderAdsService::bidderEnableGeoLocation);
  }
};

}  // namespace ads
