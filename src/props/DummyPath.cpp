/*
 * Keeps a looped list of waypoints and works out one leg of travel at a time. The walker's routine
 * calls Advance, moves along Direction and then takes the frame time off Timer; a new waypoint is
 * chosen only once Timer is no longer positive.
 */
#include "props/DummyPath.h"

#include <cmath>

namespace props {

const std::vector<engine::TransformRef>& DummyPath::Points() {
  // The children are collected on the first call that finds the list empty, so children added
  // after that are not picked up.
  if (_points.empty()) {
    engine::Transform& self = GetTransform();
    for (int i = 0; i < self.ChildCount(); ++i) _points.emplace_back(self.GetChild(i));
  }
  return _points;
}

engine::Transform* DummyPath::PointAt(int index) {
  const auto& points = Points();
  if (index < 0 || index >= static_cast<int>(points.size())) return nullptr;
  return points[index].Get();
}

engine::Transform* DummyPath::GetNextPoint(const engine::Transform* current) {
  const auto& points = Points();
  if (points.empty()) return nullptr;
  for (size_t i = 0; i < points.size(); ++i)
    if (current && points[i].Get() == current) return points[(i + 1) % points.size()].Get();
  return points.front().Get();
}

void PathLeg::Advance(DummyPath& path, const engine::Vec3& from, float offsetFromGround,
                      float speed) {
  if (Timer > 0) return;
  engine::Transform* next = path.GetNextPoint(CurrentPoint.Get());
  CurrentPoint = next;
  if (!next) return;
  const engine::Vec3 target = next->Position() + engine::math::Up * offsetFromGround;
  const engine::Vec3 toTarget = target - from;
  DistanceToNextPoint = glm::length(toTarget);
  // A path authored with no speed keeps stepping through its waypoints without moving.
  Duration = speed > 0 ? DistanceToNextPoint / speed : 0;
  // Added, not assigned: with Timer at -0.1 and a leg of 2 seconds, 1.9 seconds remain.
  Timer += Duration;
  Direction = DistanceToNextPoint > 1e-5f ? toTarget / DistanceToNextPoint : engine::Vec3{0};
  // With x first, yaw 0 faces +Z and yaw 90 faces +X.
  TargetAngle = std::atan2(Direction.x, Direction.z) * engine::math::Rad2Deg;
}

}  // namespace props
