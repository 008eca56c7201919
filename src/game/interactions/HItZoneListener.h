#pragma once

#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace game {

// Told when the hit zone on its object releases; level props run their actions then.
class IHitZoneReleaseListener {
 public:
  virtual ~IHitZoneReleaseListener() = default;
  virtual void OnHitZoneReleased() = 0;
};

// On a hit zone's object: a ball entering the zone's trigger releases the zone's bodies, and
// those of the zone that depends on it.
class HItZoneListener final : public engine::Behaviour {
 public:
  engine::Ref<engine::Object> _dependentObject;
  std::vector<engine::Ref<engine::Rigidbody>> Targets;

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
  // Makes the targets dynamic, releases the dependent zone, tells the object's
  // IHitZoneReleaseListener and removes this listener.
  void EnablePhysics();

  template <class D>
  static void Describe(D& d) {
    d.Field("_dependentObject", &HItZoneListener::_dependentObject);
    d.Field("Targets", &HItZoneListener::Targets);
  }

 private:
  engine::Ref<HItZoneListener> _dependentHitZoneListener;
  // Zones that depend on each other would otherwise release each other forever.
  bool _released = false;
};

}  // namespace game
