#pragma once

#include <memory>

#include "ecs/Ecs.h"
#include "engine/core/Transform.h"

namespace economy {
class PlayerInventory;
}

namespace game {

// Makes ball entities from the player's selected ball.
class BallFactory {
 public:
  explicit BallFactory(std::shared_ptr<economy::PlayerInventory> inventory)
      : _inventory(std::move(inventory)) {}

  void SetWorld(ecs::World& world) { _world = &world; }
  // A Bullet with a clone of the selected ball under `parent`, its UView and LevelEntityTag;
  // the null entity (logged) when there is no usable ball.
  ecs::Entity Create(engine::Transform& parent);

 private:
  std::shared_ptr<economy::PlayerInventory> _inventory;
  ecs::World* _world = nullptr;
};

}  // namespace game
