#pragma once

#include "engine/anim/Animator.h"
#include "engine/routines/Routine.h"
#include "props/DummyPath.h"

namespace props {

// A target dummy patrolling a path, walking from waypoint to waypoint until it goes limp.
class DummyWalk final : public engine::Behaviour {
 public:
  static constexpr const char* StateParameter = "State";
  static constexpr const char* WalkingState = "Walking";

  template <class D>
  static void Describe(D& d) {
    d.Field("_walkSpeed", &DummyWalk::_walkSpeed);
    d.Field("_dummyPath", &DummyWalk::_dummyPath);
    d.Field("_rotaionSpeed", &DummyWalk::_rotaionSpeed);
    d.Field("_radius", &DummyWalk::_radius);
    d.Field("_offsetFromGround", &DummyWalk::_offsetFromGround);
  }

  void Awake() override;
  void OnEnable() override;
  void Start() override;

  const engine::Transform* CurrentPoint() const { return _leg.CurrentPoint.Get(); }

 private:
  void PlayWalking();
  engine::Routine Walk();
  void TurnTowardsTarget(float dt);

  float _walkSpeed = 2;
  engine::Ref<DummyPath> _dummyPath;
  float _rotaionSpeed = 200;
  float _radius = 0.75f;  // Editor display only.
  float _offsetFromGround = 1.34f;
  engine::Ref<engine::Animator> _animator;
  PathLeg _leg;
};

// Turns `current` towards `target` (degrees) by at most `maxStep` along the shorter way.
float MoveTowardsAngle(float current, float target, float maxStep);

}  // namespace props
