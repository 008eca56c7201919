/*
 * Declares a panel that pairs a rewarded-ad button with a delayed no-thanks control, each made of
 * a canvas group for fading and a button for input.
 */
#pragma once

#include <memory>

#include "engine/routines/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/world/RewardPanelViews.h"
#include "ui/core/AUIEntity.h"

namespace ads {
class IAdsService;
}

namespace gameui {

// The coins screen's offer: five times the round's coins for an ad; no-thanks comes later.
class BonusCoinsPanel final : public UICoreECS::AUIEntity, public game::IBonusCoinsPanel {
 public:
  static constexpr float FadeInSeconds = 0.35f;
  static constexpr float FadeOutSeconds = 0.25f;
  // Seconds from Show until no-thanks starts to fade in and accepts presses.
  static constexpr float NoThanksDelay = 3.5f;

  template <class D>
  static void Describe(D& d) {
    d.Field("_noThanks", &BonusCoinsPanel::_noThanks);
    d.Field("_noThanksButton", &BonusCoinsPanel::_noThanksButton);
    d.Field("_getAddtionalCoins", &BonusCoinsPanel::_getAddtionalCoins);
    d.Field("_getAdditionalCoinsButton", &BonusCoinsPanel::_getAdditionalCoinsButton);
  }

  // Puts a game::BonusCoinsPanelView of this panel on the screen entity.
  void Init(ecs::World& world, ecs::Entity screen) override;
  void Show();
  void Hide();
  void GetAdditionalCoins();
  void OnGetAddtionalCoins() override;

  // Reads the group rather than the button, because SetNoThanksInteractable sets the group even
  // when there is no button; without a group the answer is false.
  bool NoThanksInteractable() const { return _noThanks && _noThanks->Interactable; }

  void OnDestroy() override;

 private:
  engine::Routine NoThanksRoutine();
  void StopNoThanks();
  void SetNoThanksInteractable(bool on);

  engine::Ref<engine::CanvasGroup> _noThanks;
  engine::Ref<engine::Button> _noThanksButton;
  engine::Ref<engine::CanvasGroup> _getAddtionalCoins;
  engine::Ref<engine::Button> _getAdditionalCoinsButton;
  std::shared_ptr<ads::IAdsService> _adsService;
  // Zero means no wait is pending; StopNoThanks and the routine itself both reset it.
  engine::RoutineId _noThanksRoutine = 0;
  // Zero until Init subscribes; OnDestroy needs it to unsubscribe.
  int _clickToken = 0;
};

}  // namespace gameui
