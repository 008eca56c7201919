#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Math.h"

namespace engine {
class Material;
}

namespace game {

// One colour theme: a colour per shared material, in the order of the config's materials.
struct ColorsCollection {
  std::vector<engine::Color> Colors;
  engine::Color CloudColor{1, 1, 1, 1};
  engine::Color SkyColor{0.19f, 0.30f, 0.47f, 1};
  engine::Color CharactersColor{1, 1, 1, 1};

  template <class D>
  static void Describe(D& d) {
    d.Field("Colors", &ColorsCollection::Colors);
    d.Field("CloudColor", &ColorsCollection::CloudColor);
    d.Field("SkyColor", &ColorsCollection::SkyColor);
    d.Field("CharactersColor", &ColorsCollection::CharactersColor);
  }
};

// The colour themes and the materials they recolour. The shared materials are named by key
// only: the app start loads them one at a time into the colour group.
class GenericColorsConfig final : public engine::Asset {
 public:
  std::vector<ColorsCollection> Presets;
  std::shared_ptr<engine::Material> Cloud;
  std::vector<std::string> Materials;
  std::shared_ptr<engine::Material> characterMaterial;

  template <class D>
  static void Describe(D& d) {
    d.Field("Presets", &GenericColorsConfig::Presets);
    d.Field("Cloud", &GenericColorsConfig::Cloud);
    d.Field("Materials", &GenericColorsConfig::Materials);
    d.Field("characterMaterial", &GenericColorsConfig::characterMaterial);
  }
};

}  // namespace game
