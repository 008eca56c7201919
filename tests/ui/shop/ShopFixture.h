#pragma once

#include <memory>
#include <string>
#include <vector>

#include "economy/inventory/BulletsGroup.h"
#include "economy/inventory/PlayerInventory.h"
#include "economy/inventory/SlinghshotsGroup.h"
#include "economy/rewards/BoxRewardGenerator.h"
#include "economy/wallets/WalletsFacade.h"
#include "engine/platform/Haptics.h"
#include "services/analytics/LogAnalyticsProvider.h"
#include "ui/hud/HudFixture.h"
#include "ui/settings/PlayerSettings.h"
#include "ui/shop/PreviewGroup.h"

namespace shoptest {

// The HUD world with what else the shop and the box reward use: the box reward generator,
// wallets, settings and the logging analytics provider; the runtime records haptics.
class ShopWorld : public hudtest::HudWorld {
 protected:
  ShopWorld() {
    generator =
        std::make_shared<economy::BoxRewardGenerator>(inventory, bullets, slingshots, 2, 1, 1);
    project->Bind<economy::BoxRewardGenerator>(generator);
    project->Bind<gameui::PlayerSettings>(settings);
    project->Bind<services::IAnalyticsProvider>(std::make_shared<services::LogAnalyticsProvider>());
    scene->Bind<economy::WalletsFacade>(wallets);
    scene->TryGetComponent(preview);
  }

  std::shared_ptr<economy::BoxRewardGenerator> generator;
  std::shared_ptr<gameui::PlayerSettings> settings =
      std::make_shared<gameui::PlayerSettings>(nullptr);
  std::shared_ptr<economy::WalletsFacade> wallets =
      std::make_shared<economy::WalletsFacade>(3, world);
  std::shared_ptr<gameui::PreviewGroup> preview;
  engine::RecordingHaptics& haptics = runtime.Haptics();
};

}  // namespace shoptest
