#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/PointerHandlers.h"

namespace economy {

// The "next" control of the reward screens: a press moves the scene's round-end walk on.
// Presses within a second of the last accepted one are ignored.
class NextSequenceStateButton : public engine::Behaviour, public engine::IPointerDownHandler {
 public:
  template <class D>
  static void Describe(D&) {}

  void OnPointerDown(const engine::PointerEventData& data) override;
  // The press itself, for controls that are not pointer targets.
  void Press();

 private:
  float _lastPressTime = -999;
};

}  // namespace economy
