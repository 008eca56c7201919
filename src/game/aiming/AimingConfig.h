#pragma once

#include "engine/assets/Asset.h"
#include "engine/core/Object.h"
#include "engine/render/LineRenderer.h"

namespace game {

// How the slingshot turns with the pointer and how its trajectory preview looks.
class AimingConfig final : public engine::Asset {
 public:
  // Degrees per unit of normalised pointer displacement.
  float RotationSpeed = 60;
  // The line cloned for each slingshot.
  engine::Ref<engine::LineRenderer> Trajectory;
  // Layer bits the predicted path can hit.
  int TrajectoryLayer = (1 << 0) | (1 << 12);
  // The marker cloned under the line, shown where the path first hits something.
  engine::Ref<engine::Object> AimingEndPoint;

  template <class D>
  static void Describe(D& d) {
    d.Field("RotationSpeed", &AimingConfig::RotationSpeed);
    d.Field("Trajectory", &AimingConfig::Trajectory);
    d.Field("TrajectoryLayer", &AimingConfig::TrajectoryLayer);
    d.Field("AimingEndPoint", &AimingConfig::AimingEndPoint);
  }
};

}  // namespace game
