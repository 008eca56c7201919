#pragma once

#include "bridge/viewhub/ViewComponent.h"
#include "engine/physics/Collider.h"

namespace game {

// On a dummy's root: a ball entering the dummy's body trigger schedules the dummy's death.
class DummyHItListener final : public engine::Behaviour {
 public:
  static constexpr float DestroyTime = 1.5f;

  void Bind(ecs::Entity entity, ecs::World& world);
  void OnTriggerEnter(engine::Collider& other) override;

  ecs::Entity Entity{};

 private:
  ecs::World* _world = nullptr;
};

// A trigger on a dummy's head: a ball or a falling object reaching it kills the dummy, once.
class DummyHeadTrigger final : public bridge::ViewComponent {
 public:
  static constexpr float DestroyTime = 1.5f;

  void EntityInit(ecs::Entity entity, ecs::World& world, bool parentOnScene) override;
  void OnTriggerEnter(engine::Collider& other) override;

  ecs::Entity entity{};

 private:
  ecs::World* _world = nullptr;
};

}  // namespace game
