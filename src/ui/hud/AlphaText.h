#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/Text.h"

namespace gameui {

// A text that pulses (fades out and back to its authored alpha, a second each way) while
// shown; hiding stops it where it is.
class AlphaText : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> text;

  template <class D>
  static void Describe(D& d) {
    d.Field("text", &AlphaText::text);
  }

  void Awake() override;
  void Show();
  void Hide();

 private:
  float _alpha = 1;
  engine::RoutineId _routine = 0;
};

}  // namespace gameui
