#pragma once

#include <string>

namespace ecs {
class World;
}
namespace engine {
class Button;
class RectTransform;
}  // namespace engine
namespace gameui {
class ShopContentEntry;
}
namespace UICoreECS {
class ECSUIScreen;
}

namespace app {

// What the bot does about the shop, as a player saving up would: once per level, when the
// coins buy an item it lacks, it opens the shop from the tap-to-start screen, buys the
// cheapest such ball (else slingshot) and leaves.
class ShopVisit {
 public:
  // The control to press next, or null when the shop has nothing to do now.
  engine::RectTransform* NextPress(ecs::World& world);
  // Buttons the bot leaves to this visit: those that open or close pop-ups.
  static bool IsPopUpButton(const engine::Button& button);
  // The next level may have another visit.
  void NewLevel() { _visited = false; }
  // What was bought since the last call ("bought FireBall"), or empty.
  std::string TakeBought();

 private:
  engine::RectTransform* InShop(ecs::World& world, UICoreECS::ECSUIScreen& shop);

  bool _visited = false;
  const gameui::ShopContentEntry* _pending = nullptr;
  std::string _pendingName;
  std::string _bought;
};

}  // namespace app
