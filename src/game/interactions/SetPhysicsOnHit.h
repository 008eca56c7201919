#pragma once

#include <vector>

#include "bridge/viewhub/ViewElement.h"
#include "engine/physics/Rigidbody.h"

namespace game {

// A hit zone: its bodies hang frozen in place until a ball hits the zone.
class SetPhysicsOnHit final : public bridge::ViewElement {
 public:
  std::vector<engine::Ref<engine::Rigidbody>> _targets;
  engine::TransformRef TargetsRoot;
  // Released together with this zone when a ball enters this zone's trigger.
  engine::Ref<SetPhysicsOnHit> _dependentSetPhysicsOnHit;

  // Authoring: the targets become every body below TargetsRoot standing inside this object's
  // box volume.
  void Collect();

  template <class D>
  static void Describe(D& d) {
    ViewElement::Describe(d);
    d.Field("_targets", &SetPhysicsOnHit::_targets);
    d.Field("TargetsRoot", &SetPhysicsOnHit::TargetsRoot);
    d.Field("_dependentSetPhysicsOnHit", &SetPhysicsOnHit::_dependentSetPhysicsOnHit);
  }

 protected:
  void OnSpawn(ecs::Entity entity, ecs::World& world) override;
};

}  // namespace game
