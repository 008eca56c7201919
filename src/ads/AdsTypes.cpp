/*
 * Registers the ads component and asset types with the type registry, each under a text name equal
 * to its class name.
 */
#include "ads/AdsTypes.h"

#include "ads/BidderAdsService.h"
#include "ads/MediationAdsConfig.h"
#include "ads/MediationAdsService.h"
#include "engine/reflect/TypeRegistry.h"

namespace ads {

void RegisterAdsTypes(engine::TypeRegistry& r) {
  r.Component<MediationAdsService>("MediationAdsService");
  r.Component<BidderAdsService>("BidderAdsService");
  r.Asset<MediationAdsConfig>("MediationAdsConfig");
}

}  // namespace ads
