/*
 * Keeps one process-wide funnel override, which asks for nothing until SetForProcess replaces its
 * value in place.
 */
#include "app/LaunchFunnelOverride.h"

namespace app {

namespace {
LaunchFunnelOverride g_launch{std::nullopt, false};
}

void LaunchFunnelOverride::SetForProcess(std::optional<int> funnel, bool testLevels) {
  g_launch = LaunchFunnelOverride(funnel, testLevels);
}

const LaunchFunnelOverride& LaunchFunnelOverride::ForProcess() {
  return g_launch;
}

}  // namespace app
