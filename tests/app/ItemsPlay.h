#pragma once

#include <fstream>
#include <nlohmann/json.hpp>
#include <vector>

#include "app/GameHost.h"
#include "app/autoplay/AutoPlayer.h"
#include "ecs/World.h"
#include "engine/input/InputDevice.h"
#include "game/world/HudComponents.h"
#include "support/TestSupport.h"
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

// Whether the shipped screens include the gift-box screen the box reward opens on.
inline bool GiftBoxShipped() {
  std::ifstream in(testsupport::SourceDir() / "assets/screens/collection.json");
  const auto collection = nlohmann::json::parse(in);
  for (const auto& layer : collection.at("Layers"))
    if (layer.at("LayerID") == static_cast<int>(UICoreECS::Layers::RoundCompletedSequence))
      for (const auto& screen : layer.at("Screens"))
        if (screen.at("ID") == static_cast<int>(UICoreECS::RoundCompletedScreens::GiftBox))
          return true;
  return false;
}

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
