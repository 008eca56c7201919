#pragma once

#include <cstdint>

#include "ui/core/WordEventButton.h"

namespace gameui {

// A button that switches the game to the state it names.
class StateTransitionButton : public UICoreECS::WordEventButton {
 public:
  enum class States : std::int32_t {
    NextLevelState = 0,
    GamePlayState = 1,
    RoundCompletedState = 2,
    RoundFailedState = 3,
  };

  template <class D>
  static void Describe(D& d) {
    WordEventButton::Describe(d);
    d.Field("_state", &StateTransitionButton::_state);
  }

  void Do() override;
  void SetState(States state) { _state = state; }

 private:
  States _state = States::NextLevelState;
};

}  // namespace gameui
