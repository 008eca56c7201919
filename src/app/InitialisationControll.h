#pragma once

#include "engine/core/Behaviour.h"

namespace app {

// Sends the player back to the start-up scene when the game scene opens without a project
// container (for example when the game scene is loaded directly).
class InitialisationControll final : public engine::Behaviour {
 public:
  void Awake() override;
  void Start() override;
};

}  // namespace app
