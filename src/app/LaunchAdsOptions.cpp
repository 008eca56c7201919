/*
 * Holds the process's single set of ad launch options, defaults until SetForProcess replaces them.
 */
#include "app/LaunchAdsOptions.h"

namespace app {

namespace {
LaunchAdsOptions g_launch;
}

void LaunchAdsOptions::SetForProcess(LaunchAdsOptions options) {
  g_launch = std::move(options);
}

const LaunchAdsOptions& LaunchAdsOptions::ForProcess() {
  return g_launch;
}

}  // namespace app
