#pragma once

#include "bridge/viewhub/ViewElement.h"
#include "engine/render/MeshRenderer.h"

namespace game {

// A destructible block of a level: it dies when it falls off or is knocked from its place.
class LevelObjectTemplate final : public bridge::ViewElement {
 public:
  bool dontTrackPosition = false;
  engine::Ref<engine::MeshRenderer> meshRenderer;

  template <class D>
  static void Describe(D& d) {
    ViewElement::Describe(d);
    d.Field("dontTrackPosition", &LevelObjectTemplate::dontTrackPosition);
    d.Field("meshRenderer", &LevelObjectTemplate::meshRenderer);
  }

 protected:
  void OnSpawn(ecs::Entity entity, ecs::World& world) override;
};

}  // namespace game
