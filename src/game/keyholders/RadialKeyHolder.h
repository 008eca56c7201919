#pragma once

#include "bridge/viewhub/ViewElement.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace game {

// A key holder template: a spinning pivot whose body carries the key. Spawning makes its
// entity a circling KeyHolder and has the body's trigger report the first ball that enters.
class RadialKeyHolder final : public bridge::ViewElement {
 public:
  engine::Ref<engine::Rigidbody> Rb;
  engine::Ref<engine::Collider> HitCollider;
  engine::Ref<engine::Collider> KeyCollider;

  template <class D>
  static void Describe(D& d) {
    ViewElement::Describe(d);
    d.Field("Rb", &RadialKeyHolder::Rb);
    d.Field("HitCollider", &RadialKeyHolder::HitCollider);
    d.Field("KeyCollider", &RadialKeyHolder::KeyCollider);
  }

 protected:
  void OnSpawn(ecs::Entity entity, ecs::World& world) override;
};

}  // namespace game
