#pragma once

#include "engine/assets/Asset.h"

namespace game {

// Layers of the project: 0 holds level objects, 9 balls, 12 the ground.
inline constexpr int kLevelObjectLayer = 0;
inline constexpr int kBallsLayer = 9;
inline constexpr int kGroundLayer = 12;

// How balls find what they hit and when knocked objects count as destroyed.
class PhysicsConfig final : public engine::Asset {
 public:
  // Metres an object may be pushed from where it stood before it counts as destroyed.
  float MinKillDisplacement = 0.5f;
  // Height below which an object has fallen off the level.
  float YBorder = -2;
  // What a ball's look-ahead ray can hit (layer bits).
  int BulletHitTargets = (1 << kLevelObjectLayer) | (1 << kGroundLayer);
  // What the ray of an area-damage ball can hit (layer bits).
  int AreaDamageHitTargets = (1 << kLevelObjectLayer) | (1 << kGroundLayer);
  // Seconds a hit or displaced object lives on before it goes.
  float DestructedItemLifeTime = 1.5f;

  template <class D>
  static void Describe(D& d) {
    d.Field("MinKillDisplacement", &PhysicsConfig::MinKillDisplacement);
    d.Field("YBorder", &PhysicsConfig::YBorder);
    d.Field("BulletHitTargets", &PhysicsConfig::BulletHitTargets);
    d.Field("AreaDamageHitTargets", &PhysicsConfig::AreaDamageHitTargets);
    d.Field("DestructedItemLifeTime", &PhysicsConfig::DestructedItemLifeTime).Range(0, 3600);
  }
};

}  // namespace game
