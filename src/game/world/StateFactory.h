#pragma once

#include "ecs/World.h"
#include "game/world/GameStateComponents.h"

namespace game {

class StateFactory {
 public:
  // A new state entity carrying T, GameState and StateEnter.
  template <class T>
  static ecs::Entity CreateState(ecs::World& world) {
    ecs::Entity e = world.NewEntity();
    world.Add<T>(e);
    world.Add<GameState>(e);
    world.Add<StateEnter>(e);
    return e;
  }
};

}  // namespace game
