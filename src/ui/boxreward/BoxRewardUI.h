#pragma once

#include <memory>

#include "engine/routines/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "game/world/HudComponents.h"
#include "ui/core/AUIEntity.h"

namespace ads {
class IAdsService;
}
namespace economy {
class BoxRewardGenerator;
}

namespace gameui {

class PreviewGroup;

// The full gift box opening: the box grows and fades into confetti, the item it holds turns
// in the item preview, and a rewarded ad makes it the player's.
class BoxRewardUI final : public UICoreECS::AUIEntity, public game::IBoxRewardUI {
 public:
  engine::Ref<engine::Button> GetRewardButton;
  engine::Ref<engine::CanvasGroup> GetReward;

  template <class D>
  static void Describe(D& d) {
    d.Field("GetRewardButton", &BoxRewardUI::GetRewardButton);
    d.Field("GetReward", &BoxRewardUI::GetReward);
    d.Field("_confettiSpawnPoint", &BoxRewardUI::_confettiSpawnPoint);
    d.Field("_confetti", &BoxRewardUI::_confetti);
    d.Field("_giftImage", &BoxRewardUI::_giftImage);
    d.Field("_giftImageGroup", &BoxRewardUI::_giftImageGroup);
    d.Field("_previewIcon", &BoxRewardUI::_previewIcon);
  }

  // Puts a game::BoxRewardUIView of this panel on the screen entity.
  void Init(ecs::World& world, ecs::Entity screen) override;
  // Shows the panel, picks the box's item and starts the reveal.
  void Show();
  // Stops the reveal, clears the preview and hides the panel.
  void Hide();
  // The take-it button: asks for the rewarded ad and reports whether one was available.
  void RequestReward();
  void OnGetReward() override;

  bool IsRevealing() const { return _rewardSequence != 0; }
  engine::Object* Confetti() const { return _spawnedConfetti.Get(); }
  engine::RawImage* PreviewIcon() const { return _previewIcon.Get(); }

  void Awake() override { Prepare(); }
  void OnDestroy() override;

 private:
  // What the panel does on creation: finds its services, listens to its button and makes the
  // confetti. Runs once, from Init or Awake, whichever comes first.
  void Prepare();
  void SpawnConfetti();
  engine::Routine Reveal();

  engine::TransformRef _confettiSpawnPoint;
  engine::Ref<engine::Object> _confetti;
  engine::Ref<engine::Image> _giftImage;
  engine::Ref<engine::CanvasGroup> _giftImageGroup;
  engine::Ref<engine::RawImage> _previewIcon;
  std::shared_ptr<economy::BoxRewardGenerator> _boxRewardGenerator;
  std::shared_ptr<ads::IAdsService> _adService;
  engine::Ref<PreviewGroup> _preview;
  engine::Ref<engine::Object> _spawnedConfetti;
  engine::RoutineId _rewardSequence = 0;
  int _clickToken = 0;
  bool _prepared = false;
};

}  // namespace gameui
