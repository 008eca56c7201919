#pragma once

#include "engine/assets/Asset.h"

namespace game {

// How balls leave the slingshot.
class ShootingConfig final : public engine::Asset {
 public:
  // Launch speed, metres per second.
  float BulletSpeed = 20;
  // Seconds a launched ball lives.
  float BulletLifeTime = 4;

  template <class D>
  static void Describe(D& d) {
    d.Field("BulletSpeed", &ShootingConfig::BulletSpeed);
    d.Field("BulletLifeTime", &ShootingConfig::BulletLifeTime).Range(0, 3600);
  }
};

}  // namespace game
