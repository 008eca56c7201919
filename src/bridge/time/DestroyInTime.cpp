/*
 * Starts a routine on Awake that waits and then destroys the object; LifeTime is copied then, so
 * later changes have no effect.
 */
#include "bridge/time/DestroyInTime.h"

#include "engine/routines/Routine.h"

namespace bridge {
namespace {

engine::Routine DestroyLater(engine::Object& object, float seconds) {
  co_await engine::WaitForSeconds(seconds);
  engine::Destroy(&object);
}

}  // namespace

void DestroyInTime::Awake() {
  StartRoutine(DestroyLater(GetObject(), LifeTime));
}

}  // namespace bridge
