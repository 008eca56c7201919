#pragma once

#include "app/ISystemsProvider.h"
#include "engine/assets/Asset.h"

namespace economy {

// Provider of the "currency" group. It makes the scene's WalletsFacade, binds it in the scene
// container, hands it to every system of the main group and keeps the coin labels drawn.
class CurrencyProvider final : public engine::Asset, public app::ISystemsProvider {
 public:
  static constexpr int WalletCount = 3;

  std::unique_ptr<ecs::Systems> GetSystems(ecs::World& world, ecs::Systems& endFrame,
                                           ecs::Systems& mainSystems) override;
};

}  // namespace economy
