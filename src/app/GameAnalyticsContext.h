#pragma once

#include <memory>

#include "economy/inventory/PlayerInventory.h"
#include "engine/core/Ref.h"
#include "game/levels/LevelSpawnerProvider.h"
#include "services/analytics/IAnalyticsContext.h"

namespace app {

// The analytics provider's view of the game: the player's slingshot and the level spawner of
// the running game scene.
class GameAnalyticsContext final : public services::IAnalyticsContext {
 public:
  explicit GameAnalyticsContext(std::shared_ptr<economy::PlayerInventory> inventory)
      : _inventory(std::move(inventory)) {}

  std::string SelectedSlingshotName() const override;
  int CurrentNumOfLevels() const override;

 private:
  std::shared_ptr<economy::PlayerInventory> _inventory;
  mutable engine::Ref<game::LevelSpawnerProvider> _spawner;
};

}  // namespace app
