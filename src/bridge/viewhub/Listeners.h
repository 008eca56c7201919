#pragma once

#include "bridge/viewhub/ViewComponent.h"
#include "engine/core/Object.h"
#include "engine/physics/Rigidbody.h"

namespace bridge {

// Turns contact begins on its object into Collidied on the object's entity.
class CollisionListener final : public ViewComponent {
 public:
  template <class D>
  static void Describe(D& d) {
    d.Field("LightMode", &CollisionListener::LightMode);
  }
  void EntityInit(ecs::Entity entity, ecs::World& world, bool parentOnScene) override;
  void OnCollisionEnter(const engine::Collision& collision) override;

  ecs::Entity Entity{};
  // Skips resolving the other side, for listeners that only need to know a contact happened.
  bool LightMode = false;

 private:
  ecs::World* _world = nullptr;
};

// Turns volumes entering its object's triggers into Triggered on the object's entity.
class TriggerListener final : public ViewComponent {
 public:
  void EntityInit(ecs::Entity entity, ecs::World& world, bool parentOnScene) override;
  void OnTriggerEnter(engine::Collider& other) override;

  ecs::Entity Entity{};

 private:
  ecs::World* _world = nullptr;
};

// Exposes an authored rigid body to the world as RigidbodyComponent.
class RigidbodyRef final : public ViewComponent {
 public:
  template <class D>
  static void Describe(D& d) {
    d.Field("_rb", &RigidbodyRef::_rb);
  }
  void EntityInit(ecs::Entity entity, ecs::World& world, bool parentOnScene) override;

 private:
  engine::Ref<engine::Rigidbody> _rb;
};

// Gives the entity the transform whose rotation follows its Position.
class RotationRootElement final : public ViewComponent {
 public:
  template <class D>
  static void Describe(D& d) {
    d.Field("_root", &RotationRootElement::_root);
  }
  void EntityInit(ecs::Entity entity, ecs::World& world, bool parentOnScene) override;

 private:
  engine::TransformRef _root;
};

}  // namespace bridge
