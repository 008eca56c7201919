/*
 * Turns unlocked slingshots by the held pointer's displacement, and stands still while a
 * NextLevelState entity exists.
 */
#include "game/aiming/AimingSystem.h"

#include "game/shooting/SlinghshotView.h"

namespace game {

void AimingSystem::Run(ecs::Systems&) {
  if (!_nextLevel.IsEmpty()) return;
  for (ecs::Entity h : _hold) {
    const bridge::OnScreenHold& hold = _hold.Get<bridge::OnScreenHold>(h);
    for (ecs::Entity s : _slingshot) {
      const Slingshot& slingshot = _slingshot.Get<Slingshot>(s);
      if (slingshot.ControllLocked) continue;
      if (SlinghshotView* view = slingshot.View.Get()) Turn(*view, hold);
    }
  }
}

void AimingSystem::Turn(SlinghshotView& view, const bridge::OnScreenHold& hold) const {
  engine::Transform& transform = view.GetTransform();
  const float speed = _config->RotationSpeed;
  const engine::Quat yaw = engine::math::AngleAxis(-(speed * hold.XDisplacement), engine::math::Up);
  const engine::Quat pitch =
      engine::math::AngleAxis(speed * hold.YDisplacement * PitchFactor, transform.Right());
  // Both turns multiply from the left because their axes are in world space; pitch applies before
  // yaw. At speed 60, displacements of 0.1 give -6 degrees of yaw and 7.8 of pitch.
  transform.SetRotation(yaw * pitch * transform.Rotation());
}

}  // namespace game
