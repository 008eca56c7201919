#pragma once

#include "bridge/viewhub/ViewElement.h"

namespace game {

// Placed in a level asset to make its round a bonus round. It only tags the entity and binds
// no object, so its object gets no EntityRef.
class BonusLevelTemplate final : public bridge::ViewElement {
 public:
  template <class D>
  static void Describe(D& d) {
    ViewElement::Describe(d);
  }

 protected:
  void OnSpawn(ecs::Entity entity, ecs::World& world) override;
};

}  // namespace game
