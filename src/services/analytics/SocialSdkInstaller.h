#pragma once

#include "core/container/ASOInstaller.h"

namespace services {

// Brings up the social SDK bound in the container and reports the app's activation to it.
class SocialSdkInstaller : public core::ASOInstaller {
 public:
  template <class D>
  static void Describe(D&) {}

  void Install(core::IContainer& container) override;
};

}  // namespace services
