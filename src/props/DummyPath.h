#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace props {

// An ordered loop of waypoints that walkers and movers follow.
class DummyPath final : public engine::Behaviour {
 public:
  // The waypoints; left empty in content, they are the path object's children in order.
  const std::vector<engine::TransformRef>& Points();
  // The waypoint after `current`, wrapping from the last to the first (the first when
  // `current` is not on the path; null for an empty path).
  engine::Transform* GetNextPoint(const engine::Transform* current);
  engine::Transform* PointAt(int index);

  template <class D>
  static void Describe(D& d) {
    d.Field("_points", &DummyPath::_points);
    d.Field("_radius", &DummyPath::_radius);
  }

 private:
  std::vector<engine::TransformRef> _points;
  float _radius = 0.5f;  // Editor display only.
};

// One leg of a walk along a path: where it heads and how long it takes.
struct PathLeg {
  engine::TransformRef CurrentPoint;
  float DistanceToNextPoint = 0;
  float Duration = 0;
  float Timer = 0;
  engine::Vec3 Direction{0, 0, 0};
  float TargetAngle = 0;  // Yaw in degrees that faces Direction.

  // Once the leg's time is up, heads from `from` for the next waypoint raised by
  // `offsetFromGround`; the overshoot of the last leg carries over.
  void Advance(DummyPath& path, const engine::Vec3& from, float offsetFromGround, float speed);
};

}  // namespace props
