#include "game/world/PhysicsRunner.h"

#include "engine/core/Time.h"
#include "engine/physics/Physics.h"

namespace game {

namespace {
// A longer accumulated tick means a stall; one ordinary step keeps the simulation sane.
constexpr float kMaxTickDelta = 0.8f;
}  // namespace

void PhysicsRunner::Init(ecs::Systems&) {
  engine::Physics::SetAutoSimulation(false);
}

void PhysicsRunner::Run(ecs::Systems&) {
  if (_ticks.IsEmpty() || !_nextLevel.IsEmpty()) return;
  if (_time->FixedTrackDelta > kMaxTickDelta) _time->FixedTrackDelta = engine::Time::FixedDelta();
  engine::Physics::Simulate(_time->FixedTrackDelta);
}

}  // namespace game
