/*
 * Sends the activation event at once if the SDK is already initialized, and otherwise from the
 * callback of Init.
 */
#include "services/analytics/SocialSdkInstaller.h"

#include "core/container/IContainer.h"
#include "engine/core/Log.h"
#include "services/analytics/SocialSdk.h"

namespace services {

void SocialSdkInstaller::Install(core::IContainer& container) {
  std::shared_ptr<SocialSdk> sdk = container.Component<SocialSdk>();
  if (sdk->IsInitialized()) {
    sdk->ActivateApp();
    return;
  }
  // The weak pointer keeps a pending callback from extending the SDK's life. The callback also
  // runs after a failed start, hence the second IsInitialized test.
  sdk->Init([sdk = std::weak_ptr<SocialSdk>(sdk)] {
    auto live = sdk.lock();
    if (live && live->IsInitialized()) {
      live->ActivateApp();
      engine::Log::Info("Social SDK initialized");
    } else {
      engine::Log::Warning("Social SDK failed to initialize");
    }
  });
}

}  // namespace services
