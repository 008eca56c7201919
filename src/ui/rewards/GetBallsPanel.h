/*
 * Declares a panel with an ad button and a no-thanks control that Show reveals only after a wait.
 */
#pragma once

#include <memory>

#include "engine/routines/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

namespace ads {
class IAdsService;
}

namespace gameui {

// The extra-balls offer after the balls ran out: three balls for an ad, or no thanks after a
// moment.
class GetBallsPanel final : public engine::Behaviour {
 public:
  static constexpr float FadeSeconds = 0.33f;

  template <class D>
  static void Describe(D& d) {
    d.Field("_noThanks", &GetBallsPanel::_noThanks);
    d.Field("_noThanksShowTime", &GetBallsPanel::_noThanksShowTime);
    d.Field("_noThanksButton", &GetBallsPanel::_noThanksButton);
    d.Field("_getBallsButton", &GetBallsPanel::_getBallsButton);
  }

  void Show();
  void GetBalls();
  // Reveals no-thanks at once. It does not cancel a pending wait, which will simply call it again.
  void ShowNoThaks();

  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Routine ShowNoThanksLater();
  void SetNoThanksInteractable(bool on);

  engine::Ref<engine::CanvasGroup> _noThanks;
  // Seconds to wait, read when the routine starts; it is listed in Describe, unlike the constant
  // FadeSeconds.
  float _noThanksShowTime = 2;
  engine::Ref<engine::Button> _noThanksButton;
  engine::Ref<engine::Button> _getBallsButton;
  std::shared_ptr<ads::IAdsService> _adsService;
  // Zero when no wait is pending.
  engine::RoutineId _later = 0;
  int _clickToken = 0;
};

}  // namespace gameui
