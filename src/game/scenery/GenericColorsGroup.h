#pragma once

#include <memory>
#include <vector>

#include "game/scenery/GenericColorsConfig.h"

namespace game {

// The colour themes of the app with their shared materials, loaded once at the app's start.
class GenericColorsGroup {
 public:
  std::shared_ptr<GenericColorsConfig> Config;
  // In the order of Config->Materials; an entry stays null when its load failed.
  std::vector<std::shared_ptr<engine::Material>> Materials;

  // Called once the materials are loaded; nothing more to prepare.
  void Init() {}
};

}  // namespace game
