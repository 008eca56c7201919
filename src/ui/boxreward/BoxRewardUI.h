#pragma once

#include <memory>

#include "engine/routines/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/world/HudComponents.h"
#include "ui/core/AUIEntity.h"

namespace ads {
class IAdsService;
}
namespace economy {
class BoxRewardGenerator;
}

namespace gameui {

// The full gift box opening: the box grows and turns into the item it holds, and a rewarded
// ad makes that item the player's.
class BoxRewardUI final : public UICoreECS::AUIEntity, public game::IBoxRewardUI {
 public:
  static constexpr float GrowSeconds = 0.35f;
  static constexpr float FadeSeconds = 0.25f;

  engine::Ref<engine::Button> GetRewardButton;
  engine::Ref<engine::CanvasGroup> GetReward;

  template <class D>
  static void Describe(D& d) {
    d.Field("GetRewardButton", &BoxRewardUI::GetRewardButton);
    d.Field("GetReward", &BoxRewardUI::GetReward);
    d.Field("_giftImage", &BoxRewardUI::_giftImage);
    d.Field("_giftImageGroup", &BoxRewardUI::_giftImageGroup);
  }

  // Puts a game::BoxRewardUIView of this panel on the screen entity.
  void Init(ecs::World& world, ecs::Entity screen) override;
  // Picks the box's item and starts the reveal.
  void Show();
  void Hide();
  // The take-it button: asks for the rewarded ad and reports whether one was available.
  void RequestReward();
  void OnGetReward() override;

  bool IsRevealing() const { return _rewardSequence != 0; }

  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Routine Reveal();

  engine::Ref<engine::Image> _giftImage;
  engine::Ref<engine::CanvasGroup> _giftImageGroup;
  std::shared_ptr<engine::Sprite> _giftSprite;
  std::shared_ptr<economy::BoxRewardGenerator> _boxRewardGenerator;
  std::shared_ptr<ads::IAdsService> _adService;
  engine::RoutineId _rewardSequence = 0;
  int _clickToken = 0;
};

}  // namespace gameui
