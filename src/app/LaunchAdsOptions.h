#pragma once

#include <string>

namespace app {

// What this process was launched with for ads: no ads at all, the test network's overrides
// (`--ads`), and the device region consent is asked by (`--region`, else the locale's).
struct LaunchAdsOptions {
  bool NoAds = false;
  std::string NetworkOverrides;
  std::string Region;

  static void SetForProcess(LaunchAdsOptions options);
  static const LaunchAdsOptions& ForProcess();
};

}  // namespace app
