/*
 * Hides or destroys the linked object, then returns the fields to their defaults, so that a
 * repeated reset finds no object to act on.
 */
#include "bridge/viewhub/UView.h"

namespace bridge {

void UView::AutoReset(UView& view) {
  if (engine::Object* object = view.SceneObject.Get()) {
    if (view.Deactivate)
      object->SetActive(false);
    else
      engine::Destroy(object);
  }
  view.Deactivate = false;
  view.SceneObject.Reset();
  view.SceneTransform = nullptr;
}

}  // namespace bridge
