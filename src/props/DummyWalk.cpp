/*
 * Walks a dummy round its path with a routine that runs once a frame. Awake places it above
 * waypoint 0, OnEnable starts the routine, and Walk gets a heading from the PathLeg, moves, turns
 * and counts the leg's time down. The routine ends when the animator is missing or disabled; the
 * next OnEnable starts a new one.
 */
#include "props/DummyWalk.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/interactions/AnimFlipper.h"
#include "game/interactions/TargetDummyTemplate.h"

namespace props {

float MoveTowardsAngle(float current, float target, float maxStep) {
  // The remainder lies between -360 and 360, and the two corrections bring it within half a turn.
  // From 350 to 10 it is -340, which becomes 20, so the turn goes up through 360; the returned
  // angle is not wrapped.
  float delta = std::fmod(target - current, 360.0f);
  if (delta > 180) delta -= 360;
  if (delta < -180) delta += 360;
  if (std::abs(delta) <= maxStep) return current + delta;
  return current + (delta > 0 ? maxStep : -maxStep);
}

void DummyWalk::Awake() {
  // A patrolling dummy leaves its start point on purpose.
  if (auto* dummy = GetComponent<game::TargetDummyTemplate>()) dummy->dontTrackPosition = true;
  _animator = GetObject().GetComponentInChildren<engine::Animator>(true);
  DummyPath* path = _dummyPath.Get();
  if (!path || !path->PointAt(0)) {
    engine::Log::Warning("DummyWalk on '" + GetObject().Name() + "' has no path to walk");
    return;
  }
  _leg.CurrentPoint = path->PointAt(0);
  GetTransform().SetPosition(path->PointAt(0)->Position() + engine::math::Up * _offsetFromGround);
}

void DummyWalk::PlayWalking() {
  if (engine::Animator* animator = _animator.Get()) {
    animator->SetInteger(StateParameter, -1);
    animator->Play(WalkingState);
  }
}

void DummyWalk::OnEnable() {
  PlayWalking();
  StartRoutine(Walk());
}

void DummyWalk::Start() {
  // The idle fidgeting would fight the walk cycle.
  if (auto* flipper = GetComponent<game::AnimFlipper>()) engine::Destroy(flipper);
  PlayWalking();
}

engine::Routine DummyWalk::Walk() {
  DummyPath* path = _dummyPath.Get();
  if (!path) co_return;
  for (;;) {
    // Going limp disables the animator, and that ends the walk.
    engine::Animator* animator = _animator.Get();
    if (!animator || !animator->Enabled()) co_return;
    const float dt = engine::Time::Delta();
    engine::Transform& self = GetTransform();
    // Runs before the move so that a finished leg is replaced in the same frame. It aims from the
    // actual position, so drift from the last leg does not build up.
    _leg.Advance(*path, self.Position(), _offsetFromGround, _walkSpeed);
    self.Translate(_leg.Direction * _walkSpeed * dt);
    TurnTowardsTarget(dt);
    _leg.Timer -= dt;
    co_await engine::NextFrame();
  }
}

void DummyWalk::TurnTowardsTarget(float dt) {
  engine::Transform& self = GetTransform();
  const float yaw = MoveTowardsAngle(self.EulerAngles().y, _leg.TargetAngle, _rotaionSpeed * dt);
  // Pitch and roll are reset to zero every frame, which keeps the dummy upright while it walks.
  self.SetEulerAngles({0, yaw, 0});
}

}  // namespace props
