/*
 * Makes a zone's bodies dynamic when a ball first enters, then passes the release on to the
 * dependent zone and to a listener on the same object. Start looks up the dependent zone, so a
 * release before it reaches only this zone's own bodies and listener.
 */
#include "game/interactions/HItZoneListener.h"

#include "engine/core/Log.h"
#include "game/collisions/PhysicsConfig.h"

namespace game {

void HItZoneListener::Start() {
  if (engine::Object* dependent = _dependentObject.Get())
    _dependentHitZoneListener = dependent->GetComponent<HItZoneListener>();
}

void HItZoneListener::OnTriggerEnter(engine::Collider& other) {
  if (_released || other.GetObject().Layer() != kBallsLayer) return;
  engine::Log::Info("HitZoneListener trigger enter");
  EnablePhysics();
}

void HItZoneListener::EnablePhysics() {
  if (_released) return;
  // Set before the dependent zone is called: if A and B depend on each other, B's call back into A
  // stops at the check above.
  _released = true;
  for (const auto& target : Targets)
    if (engine::Rigidbody* rb = target.Get()) rb->SetKinematic(false);
  if (HItZoneListener* dependent = _dependentHitZoneListener.Get()) {
    dependent->EnablePhysics();
    engine::Log::Info(GetObject().Name() + " calling " + dependent->GetObject().Name());
  }
  if (auto* listener = GetComponent<IHitZoneReleaseListener>()) listener->OnHitZoneReleased();
  engine::Destroy(this);
}

}  // namespace game
