#pragma once

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/core/AUIEntity.h"

namespace gameui {

// The level progress bar of the game-play screen: a filled image and the current and next
// level numbers. ProgressBarDrawer moves it through its game::ProgressBarView.
class ProgressBar : public UICoreECS::AUIEntity {
 public:
  engine::Ref<engine::Image> Fill;
  engine::Ref<engine::Text> CurrentLevel;
  engine::Ref<engine::Text> NextLevel;

  template <class D>
  static void Describe(D& d) {
    d.Field("Fill", &ProgressBar::Fill);
    d.Field("CurrentLevel", &ProgressBar::CurrentLevel);
    d.Field("NextLevel", &ProgressBar::NextLevel);
  }

  // Puts a game::ProgressBarView of this bar on the screen entity.
  void Init(ecs::World& world, ecs::Entity screen) override;
};

}  // namespace gameui
