/*
 * Turns contacts, trigger entries and clip events into runs of authored EventAction lists, and
 * holds two small props that come loose on a knock or switch a collider off later. The ball
 * handlers compare the other object's layer with kBallsLayer before running anything; a hit zone
 * release goes straight to Fire and skips that check.
 */
#include "props/BallEvents.h"

#include <string>

#include "engine/core/Log.h"
#include "game/collisions/PhysicsConfig.h"

namespace props {

void OnBallCollision::OnCollisionEnter(const engine::Collision& collision) {
  engine::Object* other = collision.Object.Get();
  if (!other || other->Layer() != game::kBallsLayer) return;
  InvokeAll(_events, GetObject());
}

void OnBallTriggerEnter::OnTriggerEnter(engine::Collider& other) {
  if (other.GetObject().Layer() != game::kBallsLayer) return;
  engine::Log::Info("Got Ball Collision");
  Fire();
}

void OnBallTriggerEnter::Fire() {
  InvokeAll(_events, GetObject());
}

void EventRedirector::Event(int eventID) {
  if (eventID < 0 || eventID >= static_cast<int>(_events.size())) {
    engine::Log::Warning("EventRedirector on '" + GetObject().Name() + "' has no event " +
                         std::to_string(eventID));
    return;
  }
  // A copy: the action may destroy this redirector.
  const EventAction action = _events[eventID];
  action.Invoke(GetObject());
}

void UnparentOnCollision::OnCollisionEnter(const engine::Collision&) {
  GetObject().SetParent(nullptr, true);
}

// Without a collider on this object nothing is armed and both fields keep their authored values.
// Otherwise they are overwritten before the routine starts, because DisableLater reads them.
void DisableColliderDelay::Init(float value) {
  engine::Collider* found = GetComponent<engine::Collider>();
  if (!found) return;
  collider = found;
  delay = value;
  StartRoutine(DisableLater());
}

engine::Routine DisableColliderDelay::DisableLater() {
  co_await engine::WaitForSeconds(delay);
  if (engine::Collider* c = collider.Get()) c->SetEnabled(false);
}

}  // namespace props
