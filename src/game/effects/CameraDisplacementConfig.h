#pragma once

#include "engine/assets/Asset.h"

namespace game {

// How far the camera leans with the player's drag (degrees) and how quickly it follows.
class CameraDisplacementConfig final : public engine::Asset {
 public:
  float CameraMinX = 13;
  float CameraMaxX = 17.5f;
  float CameraMinY = -1.5f;
  float CameraMaxY = 1.5f;
  // Degrees per unit of pointer displacement.
  float RotationSpeed = 50;
  // Per second.
  float SmoothRate = 10;

  template <class D>
  static void Describe(D& d) {
    d.Field("CameraMinX", &CameraDisplacementConfig::CameraMinX);
    d.Field("CameraMaxX", &CameraDisplacementConfig::CameraMaxX);
    d.Field("CameraMinY", &CameraDisplacementConfig::CameraMinY);
    d.Field("CameraMaxY", &CameraDisplacementConfig::CameraMaxY);
    d.Field("RotationSpeed", &CameraDisplacementConfig::RotationSpeed);
    d.Field("SmoothRate", &CameraDisplacementConfig::SmoothRate);
  }
};

}  // namespace game
