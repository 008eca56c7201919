/*
 * Drives the loading screen through Show, RecordProgress and Hide. The _shown flag keeps a
 * repeated Show from restarting the animation, and until the first Hide clears FirstLoad, Show
 * leaves the background colour as it is.
 */
#include "game/levels/AnimatedLevelLoadingView.h"

#include "engine/render/Camera.h"

namespace game {

void AnimatedLevelLoadingView::Show() {
  Enable();
  if (!FirstLoad) MatchCameraBackground();
  if (!_shown) {
    if (_animator) _animator->Play(_showCode, 0, 0);
    _shown = true;
  }
}

void AnimatedLevelLoadingView::Hide() {
  FirstLoad = false;
  MatchCameraBackground();
  RecordProgress(1);
  if (_animator) _animator->Play(_hideCode, 0, 0);
  _shown = false;
}

void AnimatedLevelLoadingView::RecordProgress(float progress) {
  if (_progress) _progress->FillAmount = progress;
}

void AnimatedLevelLoadingView::MatchCameraBackground() {
  engine::Camera* camera = engine::Camera::Main();
  if (_background && camera) _background->Color = camera->BackgroundColor;
}

}  // namespace game
