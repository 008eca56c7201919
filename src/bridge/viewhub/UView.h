#pragma once

#include "engine/core/Object.h"

namespace bridge {

// Ties an entity to the engine object that represents it. Removing the component (or destroying
// the entity) destroys the object, or only hides it when Deactivate is set.
struct UView {
  engine::Ref<engine::Object> SceneObject;
  engine::TransformRef SceneTransform;
  bool Deactivate = false;

  static void AutoReset(UView& view);
};

}  // namespace bridge
