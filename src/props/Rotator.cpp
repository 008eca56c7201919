/*
 * Turns objects every frame. Rotator and Rotate scale by the frame time, while GlowRotation adds a
 * fixed step and so spins faster at higher frame rates.
 */
#include "props/Rotator.h"

#include "engine/core/Time.h"

namespace props {

void Rotator::Update() {
  if (!active || IsZero(speed)) return;
  RotateIn(GetTransform(), speed * engine::Time::Delta(), space);
}

void Rotate::Start() {
  // Update builds on this stored angle, so it overwrites rotation set elsewhere.
  angle = GetTransform().EulerAngles();
}

void Rotate::Update() {
  angle.y += 100 * engine::Time::Delta();
  GetTransform().SetEulerAngles(angle);
}

void GlowRotation::Update() {
  GetTransform().Rotate({0, 0, speed});
}

}  // namespace props
