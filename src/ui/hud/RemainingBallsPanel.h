#pragma once

#include "engine/ui/Text.h"
#include "game/world/HudComponents.h"
#include "ui/core/AUIEntity.h"

namespace gameui {

// The counter of balls left in the round; the shooting systems draw into it through its
// game::RemainingBallsView.
class RemainingBallsPanel : public UICoreECS::AUIEntity, public game::IRemainingBallsPanel {
 public:
  engine::Ref<engine::Text> Amount;

  template <class D>
  static void Describe(D& d) {
    d.Field("Amount", &RemainingBallsPanel::Amount);
  }

  // Puts a game::RemainingBallsView of this panel on the screen entity.
  void Init(ecs::World& world, ecs::Entity screen) override;
  void SetAmount(int balls) override;
};

}  // namespace gameui
