#pragma once

#include "engine/core/Behaviour.h"

namespace game {

// Sits on a level's root; a valid preset index makes the level always show that colour theme.
class Location final : public engine::Behaviour {
 public:
  int colorPresetId = -1;

  ~Location() override;
  void OnEnable() override;
  void OnDisable() override;

  // The most recently enabled location still enabled, or null: while a new level replaces
  // the old one both may be in the scene for a frame, and the new one is meant.
  static Location* Current();

  template <class D>
  static void Describe(D& d) {
    d.Field("colorPresetId", &Location::colorPresetId);
  }

 private:
  void Leave();
};

}  // namespace game
