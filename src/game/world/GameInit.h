#pragma once

#include "ecs/Ecs.h"

namespace game {

// The world starts waiting for the next level, with the status overlay shown.
class GameInit final : public ecs::IInitSystem {
 public:
  void Init(ecs::Systems& systems) override;
};

}  // namespace game
