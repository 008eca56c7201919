#pragma once

#include <memory>

#include "engine/routines/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/world/RewardPanelViews.h"
#include "ui/boxreward/BoxRewardUI.h"
#include "ui/core/AUIEntity.h"

namespace ads {
class IAdsService;
}
namespace economy {
class ChestsProgression;
class PlayerRewardGroup;
}  // namespace economy

namespace gameui {

// The gift-box screen after a win: the bar fills from the old progress to the new, a full box
// opens the box reward, and sometimes a second increase is offered for an ad.
class GiftBoxPanel final : public UICoreECS::AUIEntity, public game::IGiftBoxPanel {
 public:
  static constexpr float ShowDelay = 0.6f;
  static constexpr float FillSeconds = 0.5f;
  static constexpr float OfferDelay = 2.5f;
  static constexpr float FadeSeconds = 0.33f;
  static constexpr float X2FadeSeconds = 0.25f;
  static constexpr float MoveOnDelay = 1.35f;

  bool X2ProgressAcquired = false;

  template <class D>
  static void Describe(D& d) {
    d.Field("_boxFill", &GiftBoxPanel::_boxFill);
    d.Field("_boxFillText", &GiftBoxPanel::_boxFillText);
    d.Field("_boxImageGroup", &GiftBoxPanel::_boxImageGroup);
    d.Field("_noThanks", &GiftBoxPanel::_noThanks);
    d.Field("_noThanksGroup", &GiftBoxPanel::_noThanksGroup);
    d.Field("_continueButton", &GiftBoxPanel::_continueButton);
    d.Field("_x2Progress", &GiftBoxPanel::_x2Progress);
    d.Field("_x2ProgressGroup", &GiftBoxPanel::_x2ProgressGroup);
    d.Field("_boxRewardUI", &GiftBoxPanel::_boxRewardUI);
  }

  // "37%": the progress in whole percent, never above 100.
  static std::string PercentText(float progress);

  // Puts a game::GiftBoxPanelView of this panel on the screen entity.
  void Init(ecs::World& world, ecs::Entity screen) override;
  void Show();
  void Hide();
  // The x2 button: a second increase for an ad.
  void GetX2();
  void SetX2ProgressAcquired(bool acquired) override { X2ProgressAcquired = acquired; }
  void OnX2Aquired() override;
  // The no-thanks and continue buttons.
  void NoThanks();

  bool OffersX2() const { return _offerX2; }

  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Routine ShowRoutine();
  engine::Routine MoveOnLater();
  void UpdateBox();
  void CheckBoxProgress();
  void ShowX2();
  void HideX2();
  void OnX2Hide();
  void FadeNoThanks(float to, bool interactable);
  int Keys() const;

  engine::Ref<engine::Image> _boxFill;
  engine::Ref<engine::Text> _boxFillText;
  engine::Ref<engine::CanvasGroup> _boxImageGroup;
  engine::Ref<engine::Button> _noThanks;
  engine::Ref<engine::CanvasGroup> _noThanksGroup;
  engine::Ref<engine::Button> _continueButton;
  engine::Ref<engine::Button> _x2Progress;
  engine::Ref<engine::CanvasGroup> _x2ProgressGroup;
  engine::Ref<BoxRewardUI> _boxRewardUI;

  std::shared_ptr<economy::PlayerRewardGroup> _rewardGroup;
  std::shared_ptr<economy::ChestsProgression> _chestsProgression;
  std::shared_ptr<ads::IAdsService> _adsService;
  bool _offerX2 = false;
  engine::RoutineId _showRoutine = 0;
  int _noThanksToken = 0;
  int _continueToken = 0;
  int _x2Token = 0;
};

}  // namespace gameui
