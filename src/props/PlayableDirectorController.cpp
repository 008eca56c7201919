/*
 * Lets a timeline run for one frame, then holds it paused until OnGameplayStart fires or a clip
 * event calls Resume. Start finds the player, subscribes and starts the pausing routine; OnDestroy
 * gives the subscription back.
 */
#include "props/PlayableDirectorController.h"

#include "engine/core/Log.h"
#include "ui/hud/TTSButton.h"

namespace props {

void PlayableDirectorController::Start() {
  if (!_playableDirector) _playableDirector = GetComponent<engine::TimelinePlayer>();
  if (!_playableDirector)
    engine::Log::Warning("PlayableDirectorController on '" + GetObject().Name() +
                         "' has no timeline player");
  _subscription = gameui::TTSButton::OnGameplayStart.Subscribe([this] { Resume(); });
  StartRoutine(PauseAfterFirstFrame());
}

void PlayableDirectorController::OnDestroy() {
  // The subscribed lambda captures this, so it must not outlive the component. An id of 0 means
  // there is no subscription.
  if (_subscription) gameui::TTSButton::OnGameplayStart.Unsubscribe(_subscription);
  _subscription = 0;
}

void PlayableDirectorController::Resume() {
  if (engine::TimelinePlayer* player = _playableDirector.Get()) player->Resume();
}

engine::Routine PlayableDirectorController::PauseAfterFirstFrame() {
  co_await engine::NextFrame();
  if (engine::TimelinePlayer* player = _playableDirector.Get()) player->Pause();
}

}  // namespace props
