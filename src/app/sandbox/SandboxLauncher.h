#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace app {

// Throws its object's body once, after a short delay, so the sandbox shows physics at work.
class SandboxLauncher final : public engine::Behaviour {
 public:
  template <class D>
  static void Describe(D& d) {
    d.Field("velocity", &SandboxLauncher::Velocity);
    d.Field("delay", &SandboxLauncher::Delay);
  }

  void Start() override;

  engine::Vec3 Velocity{0, 0, 10};
  float Delay = 0.5f;
};

// Casts a ray every frame and keeps a marker object on what it hits.
class RayMarker final : public engine::Behaviour {
 public:
  template <class D>
  static void Describe(D& d) {
    d.Field("marker", &RayMarker::Marker);
    d.Field("direction", &RayMarker::Direction);
    d.Field("maxDistance", &RayMarker::MaxDistance);
  }

  void LateUpdate() override;

  engine::Ref<engine::Object> Marker;
  engine::Vec3 Direction{0, 0, 1};
  float MaxDistance = 100;
};

}  // namespace app
