#pragma once

#include <string>

#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"
#include "game/levels/LevelLoadingView.h"

namespace game {

// A loading screen that animates in and out over a background matching the level's sky.
// It starts on screen, so the first level of a run needs no show animation.
class AnimatedLevelLoadingView final : public LevelLoadingView {
 public:
  template <class D>
  static void Describe(D& d) {
    d.Field("_animator", &AnimatedLevelLoadingView::_animator);
    d.Field("_progress", &AnimatedLevelLoadingView::_progress);
    d.Field("_showCode", &AnimatedLevelLoadingView::_showCode);
    d.Field("_hideCode", &AnimatedLevelLoadingView::_hideCode);
    d.Field("_shown", &AnimatedLevelLoadingView::_shown);
    d.Field("_background", &AnimatedLevelLoadingView::_background);
  }

  void Awake() override { FirstLoad = true; }

  void Show() override;
  void Hide() override;
  void RecordProgress(float progress) override;
  void Enable() { GetObject().SetActive(true); }
  // Left for the hide animation's events.
  void Disable() { GetObject().SetActive(false); }

  bool IsShown() const { return _shown; }

  bool FirstLoad = true;

 private:
  void MatchCameraBackground();

  engine::Ref<engine::Animator> _animator;
  // Filled by the load's progress.
  engine::Ref<engine::Image> _progress;
  std::string _showCode = "Show";
  std::string _hideCode = "Hide";
  bool _shown = true;
  engine::Ref<engine::Image> _background;
};

}  // namespace game
