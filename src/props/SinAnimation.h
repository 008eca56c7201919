#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace props {

// Bobs, sways and pulses a transform around its starting pose. Each channel is
// (amplitude, frequency, phase) and adds amplitude * sin(frequency * (t + phase)). A target
// with a rigid body (a bobbing platform) holds its authored pose until the round starts and
// counts t from then: physics stands still before the start, so a platform that moved would
// have risen into whatever stands on it and thrown it off at the first step.
class SinAnimation final : public engine::Behaviour {
 public:
  bool unscaledTime = false;
  engine::TransformRef target;  // Its own transform when unset.
  engine::Vec3 PositionX{0, 0, 0}, PositionY{0, 0, 0}, PositionZ{0, 0, 0};
  engine::Vec3 RotationX{0, 0, 0}, RotationY{0, 0, 0}, RotationZ{0, 0, 0};
  engine::Vec3 ScaleX{0, 0, 0}, ScaleY{0, 0, 0}, ScaleZ{0, 0, 0};

  template <class D>
  static void Describe(D& d) {
    d.Field("unscaledTime", &SinAnimation::unscaledTime);
    d.Field("target", &SinAnimation::target);
    d.Field("PositionX", &SinAnimation::PositionX);
    d.Field("PositionY", &SinAnimation::PositionY);
    d.Field("PositionZ", &SinAnimation::PositionZ);
    d.Field("RotationX", &SinAnimation::RotationX);
    d.Field("RotationY", &SinAnimation::RotationY);
    d.Field("RotationZ", &SinAnimation::RotationZ);
    d.Field("ScaleX", &SinAnimation::ScaleX);
    d.Field("ScaleY", &SinAnimation::ScaleY);
    d.Field("ScaleZ", &SinAnimation::ScaleZ);
  }

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  float Now() const;

  bool _waitsForRound = false;
  float _origin = 0;
  int _subscription = 0;
  engine::Vec3 _startPosition{0, 0, 0};
  engine::Vec3 _startRotation{0, 0, 0};
  engine::Vec3 _startScale{1, 1, 1};
};

}  // namespace props
