#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/CanvasGroup.h"

namespace gameui {

// The dimmed backdrop behind the round-end screens; the round state processing shows and
// hides it. Show and Hide are idempotent; the flag changes when the fade starts.
class RoundEndBackground : public engine::Behaviour {
 public:
  bool Shown = false;

  template <class D>
  static void Describe(D& d) {
    d.Field("_group", &RoundEndBackground::_group);
  }

  void Show();
  void Hide();

 private:
  engine::Ref<engine::CanvasGroup> _group;
};

}  // namespace gameui
