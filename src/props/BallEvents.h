#pragma once

#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/routines/Routine.h"
#include "game/interactions/HItZoneListener.h"
#include "props/EventAction.h"

namespace props {

// Runs its actions when a ball starts touching its object.
class OnBallCollision final : public engine::Behaviour {
 public:
  template <class D>
  static void Describe(D& d) {
    d.Field("_events", &OnBallCollision::_events);
  }
  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  std::vector<EventAction> _events;
};

// Runs its actions when a ball enters its trigger (or a hit zone on its object releases).
class OnBallTriggerEnter final : public engine::Behaviour, public game::IHitZoneReleaseListener {
 public:
  template <class D>
  static void Describe(D& d) {
    d.Field("_events", &OnBallTriggerEnter::_events);
  }
  void Fire();
  void OnTriggerEnter(engine::Collider& other) override;
  void OnHitZoneReleased() override { Fire(); }

 private:
  std::vector<EventAction> _events;
};

// Lets clip events on this object run authored actions by index.
class EventRedirector final : public engine::Behaviour {
 public:
  template <class D>
  static void Describe(D& d) {
    d.Field("_events", &EventRedirector::_events);
  }
  void Event(int eventID);

 private:
  std::vector<EventAction> _events;
};

// Lets a prop break loose from what carries it on the first knock.
class UnparentOnCollision final : public engine::Behaviour {
 public:
  void OnCollisionEnter(const engine::Collision& collision) override;
};

// Turns its object's collision volume off a moment after it is armed, so a ball that hides
// itself on impact stops pushing things.
class DisableColliderDelay final : public engine::Behaviour {
 public:
  template <class D>
  static void Describe(D& d) {
    d.Field("delay", &DisableColliderDelay::delay);
    d.Field("collider", &DisableColliderDelay::collider);
  }
  void Init(float value);

  float delay = 0;
  engine::Ref<engine::Collider> collider;

 private:
  engine::Routine DisableLater();
};

}  // namespace props
