#include "services/ServicesTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "services/connectivity/ConnectionCheck.h"
#include "services/remoteconfig/DummyBubbleTextFromRemoteConfig.h"
#include "services/remoteconfig/DummySignTextFromRemoteConfig.h"
#include "services/remoteconfig/ImageColorFromRemoteConfig.h"
#include "services/remoteconfig/RemoteConfigDefaults.h"
#include "services/remoteconfig/RemoteConfigManager.h"

namespace services {

void RegisterServicesTypes(engine::TypeRegistry& r) {
  r.Component<RemoteConfigManager>("RemoteConfigManager");
  r.Asset<RemoteConfigDefaults>("RemoteConfigDefaults");
  r.Component<DummyBubbleTextFromRemoteConfig>("DummyBubbleTextFromRemoteConfig");
  r.Component<DummySignTextFromRemoteConfig>("DummySignTextFromRemoteConfig");
  r.Component<ImageColorFromRemoteConfig>("ImageColorFromRemoteConfig");
  r.Component<ConnectionCheck>("ConnectionCheck");
}

}  // namespace services
