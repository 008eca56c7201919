/*
 * Swings a target's local position, rotation and scale on sine waves around the pose it had at
 * Start. Update samples the three groups separately and writes only those with an active channel,
 * leaving the rest to other code. A target with a Rigidbody stays still until OnGameplayStart
 * fires.
 */
#include "props/SinAnimation.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "ui/hud/TTSButton.h"

namespace props {

namespace {

struct Wave {
  engine::Vec3 Offset{0, 0, 0};
  bool Active = false;
};

// A channel only counts with both an amplitude and a frequency.
Wave Sample(const engine::Vec3& x, const engine::Vec3& y, const engine::Vec3& z, float t) {
  Wave wave;
  const engine::Vec3* channels[3] = {&x, &y, &z};
  for (int i = 0; i < 3; ++i) {
    const engine::Vec3& c = *channels[i];
    if (c.x == 0 || c.y == 0) continue;
    // x is the amplitude, y the angular frequency in radians per second and z a time shift in
    // seconds: (2, 3.14, 0.5) at t = 0 gives 2 * sin(1.57), about 2.
    wave.Offset[i] = c.x * std::sin(c.y * (t + c.z));
    wave.Active = true;
  }
  return wave;
}

}  // namespace

void SinAnimation::Start() {
  if (!target) target = GetTransform();
  _startPosition = target->LocalPosition();
  _startRotation = target->LocalEulerAngles();
  _startScale = target->LocalScale();
  if (!target->GetObject().GetComponent<engine::Rigidbody>()) return;
  _waitsForRound = true;
  _subscription = gameui::TTSButton::OnGameplayStart.Subscribe([this] {
    _waitsForRound = false;
    // Counting time from the round's start makes the waves begin at their authored shift, however
    // long the wait was.
    _origin = Now();
  });
}

void SinAnimation::OnDestroy() {
  if (_subscription) gameui::TTSButton::OnGameplayStart.Unsubscribe(_subscription);
  _subscription = 0;
}

float SinAnimation::Now() const {
  return unscaledTime ? engine::Time::UnscaledSeconds() : engine::Time::Seconds();
}

void SinAnimation::Update() {
  engine::Transform* t = target.Get();
  if (!t || _waitsForRound) return;
  const float now = Now() - _origin;
  if (Wave w = Sample(PositionX, PositionY, PositionZ, now); w.Active)
    t->SetLocalPosition(_startPosition + w.Offset);
  if (Wave w = Sample(RotationX, RotationY, RotationZ, now); w.Active)
    t->SetLocalEulerAngles(_startRotation + w.Offset);
  if (Wave w = Sample(ScaleX, ScaleY, ScaleZ, now); w.Active)
    t->SetLocalScale(_startScale + w.Offset);
}

}  // namespace props
