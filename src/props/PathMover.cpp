/*
 * Carries a prop round a DummyPath. Start picks the starting waypoint, snaps the prop to its
 * raised position and its rotation, and starts Move, which each frame advances the leg, moves,
 * blends the rotation and counts the time down until the path is gone.
 */
#include "props/PathMover.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace props {

namespace {

// Normalised linear blend along the shorter arc.
engine::Quat Nlerp(const engine::Quat& from, engine::Quat to, float t) {
  // A quaternion and its negative are the same rotation, so the flip changes only the route of the
  // blend.
  if (glm::dot(from, to) < 0) to = -to;
  return glm::normalize(from * (1 - t) + to * t);
}

}  // namespace

void PathMover::Start() {
  DummyPath* path = _dummyPath.Get();
  if (!path || !path->PointAt(0)) {
    engine::Log::Warning("PathMover on '" + GetObject().Name() + "' has no path to travel");
    return;
  }
  engine::Transform* start = path->PointAt(_startingPointId);
  if (!start) {
    engine::Log::Warning("PathMover on '" + GetObject().Name() + "': starting point " +
                         std::to_string(_startingPointId) + " is not on its path, using 0");
    start = path->PointAt(0);
  }
  // The leg's Timer is still 0 here, so the first Advance heads for the waypoint after this one.
  _leg.CurrentPoint = start;
  GetTransform().SetPositionAndRotation(start->Position() + engine::math::Up * _offsetFromGround,
                                        start->Rotation());
  StartRoutine(Move());
}

engine::Routine PathMover::Move() {
  for (;;) {
    DummyPath* path = _dummyPath.Get();
    if (!path) co_return;
    const float dt = engine::Time::Delta();
    engine::Transform& self = GetTransform();
    _leg.Advance(*path, self.Position(), _offsetFromGround, _moveSpeed);
    self.Translate(_leg.Direction * _moveSpeed * dt);
    // The clamp stops the blend from passing the target: at 0.02 seconds and the default speed of
    // 200 the product is 4, which becomes 1 and takes on the full rotation at once.
    if (engine::Transform* point = _leg.CurrentPoint.Get())
      self.SetRotation(
          Nlerp(self.Rotation(), point->Rotation(), engine::math::Clamp01(dt * _rotaionSpeed)));
    _leg.Timer -= dt;
    co_await engine::NextFrame();
  }
}

}  // namespace props
