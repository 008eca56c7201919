/*
 * Eases the main camera towards a target rotation. Init has to run first, as it stores the camera
 * and its resting rotation; without a camera Run does nothing. In each frame Follows decides
 * whether the drag counts, Lean then moves the target, and the easing runs either way, which
 * brings the camera back after a drag.
 */
#include "game/effects/CameraDragDisplacementEffector.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"

namespace game {

namespace {

// Linear interpolation along the shorter way, normalised.
engine::Quat Lerp(const engine::Quat& from, engine::Quat to, float t) {
  // A quaternion and its negative are the same rotation; flipping one when the dot product is
  // negative avoids the long way round.
  if (glm::dot(from, to) < 0) to = -to;
  return glm::normalize(from * (1 - t) + to * t);
}

}  // namespace

CameraDragDisplacementEffector::CameraDragDisplacementEffector(
    std::shared_ptr<const CameraDisplacementConfig> config)
    : _config(config ? std::move(config) : std::make_shared<CameraDisplacementConfig>()) {}

void CameraDragDisplacementEffector::Init(ecs::Systems&) {
  engine::Camera* camera = engine::Camera::Main();
  if (!camera) {
    engine::Log::Warning(
        "CameraDragDisplacementEffector: no main camera; the camera does not lean");
    return;
  }
  _camera = camera->GetTransform();
  _initialRotation = _targetRotation = _camera->Rotation();
}

void CameraDragDisplacementEffector::Run(ecs::Systems&) {
  engine::Transform* camera = _camera.Get();
  if (!camera) return;
  if (Follows()) Lean(_hold.Get<bridge::OnScreenHold>(_hold.First()), *camera);
  // At rate 10 a frame of 0.016 s covers 0.16 of the remaining turn; the clamp stops frames above
  // 0.1 s from overshooting.
  const float t = std::clamp(_time->DeltaTime * _config->SmoothRate, 0.0f, 1.0f);
  camera->SetRotation(Lerp(camera->Rotation(), _targetRotation, t));
}

// A drag has to begin with a tap during play. A hold carried over from before play is ignored
// until the next tap, and losing the hold or the play state resets the target.
bool CameraDragDisplacementEffector::Follows() {
  if (!_started) {
    if (_tapDown.IsEmpty() || _gameplay.IsEmpty()) return false;
    _started = true;
  }
  if (_hold.IsEmpty() || _gameplay.IsEmpty()) {
    _started = false;
    _targetRotation = _initialRotation;
    return false;
  }
  return true;
}

void CameraDragDisplacementEffector::Lean(const bridge::OnScreenHold& hold,
                                          const engine::Transform& camera) {
  const CameraDisplacementConfig& c = *_config;
  const engine::Quat yaw =
      engine::math::AngleAxis(-(c.RotationSpeed * hold.XDisplacement), engine::math::Up);
  const engine::Quat pitch =
      engine::math::AngleAxis(c.RotationSpeed * hold.YDisplacement, camera.Right());
  // The drag turns the camera's current rotation, not the resting one.
  const engine::Vec3 euler = engine::math::EulerAngles(yaw * pitch * camera.Rotation());
  const float x = std::clamp(euler.x, c.CameraMinX, c.CameraMaxX);
  float y = euler.y;
  // Angles above 180 become negative so the limits around zero work: 359 turns into -1 instead of
  // being clamped to the maximum.
  if (y > 180) y -= 360;
  y = std::clamp(y, c.CameraMinY, c.CameraMaxY);
  _targetRotation = engine::math::Euler(x, y, 0);
}

}  // namespace game
