#pragma once

#include "bridge/viewhub/ViewComponent.h"

namespace game {

// Marks its entity hit the first time a ball enters one of its object's triggers.
class BallHitListener final : public bridge::ViewComponent {
 public:
  void EntityInit(ecs::Entity entity, ecs::World& world, bool parentOnScene) override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  ecs::Entity _entity{};
  ecs::World* _world = nullptr;
};

}  // namespace game
