/*
 * Makes the SDK types known to the reflection registry, pairing each class with a name through the
 * call for its kind: component, plain struct or asset.
 */
#include "sdk/SdkTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "sdk/AttributionSettings.h"
#include "sdk/testnetwork/TestAdNetworkSettings.h"
#include "sdk/testnetwork/TestAdOverlay.h"
#include "sdk/testnetwork/TestBannerView.h"

namespace sdk {

void RegisterSdkTypes(engine::TypeRegistry& r) {
  r.Component<AttributionSettings>("AttributionSettings");
  r.Component<TestAdOverlay>("TestAdOverlay");
  r.Component<TestBannerView>("TestBannerView");
  r.Struct<TestAdNetworkTuning>("TestAdNetworkTuning");
  r.Asset<TestAdNetworkSettings>("TestAdNetworkSettings");
}

}  // namespace sdk
