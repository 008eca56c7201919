#pragma once

#include "engine/anim/TimelinePlayer.h"
#include "engine/routines/Routine.h"

namespace props {

// Shows a level timeline's first frame and holds it until the player starts the round.
class PlayableDirectorController final : public engine::Behaviour {
 public:
  template <class D>
  static void Describe(D& d) {
    d.Field("_playableDirector", &PlayableDirectorController::_playableDirector);
  }

  void Start() override;
  void OnDestroy() override;
  void Resume();

 private:
  engine::Routine PauseAfterFirstFrame();

  engine::Ref<engine::TimelinePlayer> _playableDirector;
  int _subscription = 0;
};

}  // namespace props
