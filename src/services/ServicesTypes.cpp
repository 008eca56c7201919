/*
 * Registers the service types with the engine's type registry, each under a text name and as
 * either a component or an asset.
 */
#include "services/ServicesTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "services/analytics/AnalyticsSettings.h"
#include "services/analytics/EventLogStartup.h"
#include "services/analytics/SocialSdkInstaller.h"
#include "services/connectivity/ConnectionCheck.h"
#include "services/localization/StringTable.h"
#include "services/notifications/NotificationsService.h"
#include "services/notifications/NotificationsSettings.h"
#include "services/remoteconfig/DummyBubbleTextFromRemoteConfig.h"
#include "services/remoteconfig/DummySignTextFromRemoteConfig.h"
#include "services/remoteconfig/ImageColorFromRemoteConfig.h"
#include "services/remoteconfig/RemoteConfigDefaults.h"
#include "services/remoteconfig/RemoteConfigManager.h"

namespace services {

// The names are plain strings, not derived from the classes, so renaming a class leaves its
// registered name unchanged. A new service type needs its own line here, with the call that
// matches its kind: the remote config manager is a component, for example, while its defaults are
// an asset.
void RegisterServicesTypes(engine::TypeRegistry& r) {
  r.Component<RemoteConfigManager>("RemoteConfigManager");
  r.Asset<RemoteConfigDefaults>("RemoteConfigDefaults");
  r.Component<DummyBubbleTextFromRemoteConfig>("DummyBubbleTextFromRemoteConfig");
  r.Component<DummySignTextFromRemoteConfig>("DummySignTextFromRemoteConfig");
  r.Component<ImageColorFromRemoteConfig>("ImageColorFromRemoteConfig");
  r.Asset<AnalyticsSettings>("AnalyticsSettings");
  r.Asset<SocialSdkInstaller>("SocialSdkInstaller");
  r.Component<EventLogStartup>("EventLogStartup");
  r.Asset<StringTable>("StringTable");
  // The settings and the service that goes by the same prefix are separate entries of different
  // kinds.
  r.Asset<NotificationsSettings>("NotificationsSettings");
  r.Component<NotificationsService>("NotificationsService");
  r.Component<ConnectionCheck>("ConnectionCheck");
}

}  // namespace services
