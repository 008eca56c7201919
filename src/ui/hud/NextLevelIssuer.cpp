/*
 * Creates the next-level state after a delay, through one routine shared by two components. Each
 * keeps the id of its wait in _routine, where 0 means none, and needs Init to have stored the
 * world before a wait can start.
 */
#include "ui/hud/NextLevelIssuer.h"

#include "game/world/StateFactory.h"

namespace gameui {

namespace {

// The state is created only after the wait, so stopping the routine before then leaves the game
// where it is.
engine::Routine EnterNextLevelAfter(float seconds, ecs::World& world) {
  co_await engine::WaitForSeconds(seconds);
  game::StateFactory::CreateState<game::NextLevelState>(world);
}

// Starts the wait on `owner` in place of the one `routine` names, if any.
void Restart(engine::Behaviour& owner, engine::RoutineId& routine, float seconds,
             ecs::World* world) {
  // Without this stop, two quick calls would leave two waits running and create the state twice.
  if (routine) owner.StopRoutine(routine);
  routine = world ? owner.StartRoutine(EnterNextLevelAfter(seconds, *world)) : 0;
}

}  // namespace

void NextLevelIssuer::Init(ecs::World& world, ecs::Entity) {
  _world = &world;
}

void NextLevelIssuer::Issue() {
  Restart(*this, _routine, _issueTime, _world);
}

void NextLevelStateTransition::Init(ecs::World& world, ecs::Entity) {
  _world = &world;
}

void NextLevelStateTransition::Do() {
  Restart(*this, _routine, _transtionTime, _world);
}

void NextLevelStateTransition::End() {
  if (_routine) StopRoutine(_routine);
  _routine = 0;
}

}  // namespace gameui
