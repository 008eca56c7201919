/*
 * Turns the _state value into the matching CreateState call. The state type is a template
 * argument, so a value known only at run time needs one case per type.
 */
#include "ui/hud/StateTransitionButton.h"

#include "engine/core/Log.h"
#include "game/world/StateFactory.h"

namespace gameui {

void StateTransitionButton::Do() {
  if (!_world) return;
  using game::StateFactory;
  // Every case returns, so the error below is reached only by a number outside the enumerators,
  // such as 7; a new enumerator needs its own case here.
  switch (_state) {
    case States::NextLevelState:
      StateFactory::CreateState<game::NextLevelState>(*_world);
      return;
    case States::GamePlayState:
      StateFactory::CreateState<game::GamePlayState>(*_world);
      return;
    case States::RoundCompletedState:
      StateFactory::CreateState<game::RoundCompletedState>(*_world);
      return;
    case States::RoundFailedState:
      StateFactory::CreateState<game::RoundFailedState>(*_world);
      return;
  }
  engine::Log::Error("StateTransitionButton on '" + GetObject().Name() + "': unknown _state " +
                     std::to_string(static_cast<int>(_state)) + "; nothing switched");
}

}  // namespace gameui
