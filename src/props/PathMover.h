#pragma once

#include <cstdint>

#include "engine/routines/Routine.h"
#include "props/DummyPath.h"

namespace props {

// A prop travelling a path for as long as it lives, taking on each waypoint's rotation.
class PathMover final : public engine::Behaviour {
 public:
  template <class D>
  static void Describe(D& d) {
    d.Field("_moveSpeed", &PathMover::_moveSpeed);
    d.Field("_rotaionSpeed", &PathMover::_rotaionSpeed);
    d.Field("_startingPointId", &PathMover::_startingPointId);
    d.Field("_dummyPath", &PathMover::_dummyPath);
    d.Field("_offsetFromGround", &PathMover::_offsetFromGround);
  }

  void Start() override;

  const engine::Transform* CurrentPoint() const { return _leg.CurrentPoint.Get(); }

 private:
  engine::Routine Move();

  float _moveSpeed = 2;
  float _rotaionSpeed = 200;
  std::int32_t _startingPointId = 0;
  engine::Ref<DummyPath> _dummyPath;
  float _offsetFromGround = 0;
  PathLeg _leg;
};

}  // namespace props
