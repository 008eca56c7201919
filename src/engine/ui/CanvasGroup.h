#pragma once

#include "engine/core/Behaviour.h"

namespace engine {

// Alpha and pointer behaviour for a whole subtree; nested groups multiply their alphas and
// combine their flags. A group that does not block raycasts lets the pointer through to what
// lies behind; a non-interactable group is still hit but its elements get no pointer events.
class CanvasGroup : public Behaviour {
 public:
  float Alpha = 1;
  bool Interactable = true;
  bool BlocksRaycasts = true;
  bool IgnoreParentGroups = false;

  template <class D>
  static void Describe(D& d) {
    d.Field("alpha", &CanvasGroup::Alpha);
    d.Field("interactable", &CanvasGroup::Interactable);
    d.Field("blocksRaycasts", &CanvasGroup::BlocksRaycasts);
    d.Field("ignoreParentGroups", &CanvasGroup::IgnoreParentGroups);
  }
};

// The combined effect of the groups above an object (and on it).
struct GroupState {
  float Alpha = 1;
  bool Interactable = true;
  bool BlocksRaycasts = true;

  // Adds the effect of `group` (an enabled group on the next object down).
  void Apply(const CanvasGroup& group);
  // The state of the enabled groups on `object` and its ancestors.
  static GroupState Of(const Object& object);
};

}  // namespace engine
