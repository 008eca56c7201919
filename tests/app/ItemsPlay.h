#pragma once

#include <vector>

#include "app/GameHost.h"
#include "app/autoplay/AutoPlayer.h"
#include "ecs/World.h"
#include "engine/input/InputDevice.h"
#include "game/world/HudComponents.h"
#include "ui/boxreward/BoxRewardUI.h"
#include "ui/core/ScreenIds.h"

namespace itemstest {

// The bot's hand, lent to the test while it wins levels; the test's finger does the rest.
class BotHand final : public engine::IInputBackend {
 public:
  explicit BotHand(app::GameHost& host) : _bot(host) {}
  void Poll(std::int64_t frame, std::vector<engine::InputEvent>& out) override {
    if (Playing) _bot.Poll(frame, out);
  }
  bool Playing = false;

 private:
  app::AutoPlayer _bot;
};

// The box-reward panel while it is shown, or null.
inline gameui::BoxRewardUI* ShownBoxReward(ecs::World* world) {
  if (!world) return nullptr;
  for (ecs::Entity e : world->Filter<ecs::Inc<game::BoxRewardUIView>>())
    if (auto* panel =
            dynamic_cast<gameui::BoxRewardUI*>(world->Get<game::BoxRewardUIView>(e).View.Get());
        panel && panel->GetObject().ActiveInHierarchy())
      return panel;
  return nullptr;
}

}  // namespace itemstest
