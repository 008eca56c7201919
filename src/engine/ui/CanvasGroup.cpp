/*
 * Folds the canvas groups on an object and its ancestors into one state, collecting the chain
 * upwards and applying it from the top down.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/Object.h"

namespace engine {

void GroupState::Apply(const CanvasGroup& group) {
  // Discards whatever the groups above have contributed so far.
  if (group.IgnoreParentGroups) *this = {};
  Alpha *= group.Alpha;
  Interactable = Interactable && group.Interactable;
  BlocksRaycasts = BlocksRaycasts && group.BlocksRaycasts;
}

GroupState GroupState::Of(const Object& object) {
  // Walk up to the first group that ignores its parents, then apply downwards.
  const Object* chain[64];
  int n = 0;
  for (const Object* o = &object; o && n < 64; o = o->Parent()) {
    chain[n++] = o;
    if (auto* g = o->GetComponent<CanvasGroup>();
        g && g->IsActiveAndEnabled() && g->IgnoreParentGroups)
      break;
  }
  GroupState state;
  // Two nested groups of alpha 0.5 give 0.25 here.
  for (int i = n - 1; i >= 0; --i)
    if (auto* g = chain[i]->GetComponent<CanvasGroup>(); g && g->IsActiveAndEnabled())
      state.Apply(*g);
  return state;
}

}  // namespace engine
