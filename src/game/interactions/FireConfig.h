#pragma once

#include <memory>

#include "engine/assets/Asset.h"
#include "engine/render/Material.h"

namespace game {

// What a fire or electric area effect does to the blocks it reaches.
class FireConfig final : public engine::Asset {
 public:
  std::shared_ptr<engine::Material> BurnedMaterial;

  template <class D>
  static void Describe(D& d) {
    d.Field("BurnedMaterial", &FireConfig::BurnedMaterial);
  }
};

}  // namespace game
