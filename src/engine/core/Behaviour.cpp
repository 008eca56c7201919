/*
 * Turns changes of the enabled flag, the object's activity and destruction into the callbacks a
 * behaviour is owed. RefreshLiveState compares the wanted state with _awake and _live and delivers
 * the difference; Teardown settles what remains before the end. Both set a flag before the
 * callback it stands for, so a callback that re-enters finds the new state.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/CallbackGuard.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/routines/RoutineScheduler.h"

namespace engine {

// Without an earlier Teardown only the runtime's registrations are dropped. No OnDisable or
// OnDestroy runs here, since the derived part is already gone.
Behaviour::~Behaviour() {
  if (!_tornDown) {
    if (Runtime* rt = Runtime::Current()) {
      if (_live) rt->UnregisterLive(*this);
      rt->Routines().StopAll(*this);
    }
  }
}

void Behaviour::SetEnabled(bool enabled) {
  if (_enabled == enabled) return;
  _enabled = enabled;
  RefreshLiveState();
}

void Behaviour::RefreshLiveState() {
  if (_removed || _tornDown || !_object) return;
  bool objectActive = _object->ActiveInHierarchy() && !_object->IsDestroyPending();
  if (objectActive && !_awake) {
    _awake = true;
    detail::Guarded(*this, "Awake", [this] { Awake(); });
    // Awake may itself have destroyed this behaviour; OnEnable is then no longer owed.
    if (_removed || _tornDown) return;
  }
  bool shouldBeLive = objectActive && _enabled;
  if (shouldBeLive && !_live) {
    _live = true;
    if (Runtime* rt = Runtime::Current()) rt->RegisterLive(*this);
    detail::Guarded(*this, "OnEnable", [this] { OnEnable(); });
  } else if (!shouldBeLive && _live) {
    _live = false;
    if (Runtime* rt = Runtime::Current()) rt->UnregisterLive(*this);
    detail::Guarded(*this, "OnDisable", [this] { OnDisable(); });
  }
  // Goes by the object's activity, not by _enabled: a behaviour that is merely disabled keeps its
  // routines.
  if (!objectActive) StopAllRoutines();
}

void Behaviour::Teardown() {
  if (_tornDown) return;
  if (_live) {
    _live = false;
    if (Runtime* rt = Runtime::Current()) rt->UnregisterLive(*this);
    detail::Guarded(*this, "OnDisable", [this] { OnDisable(); });
  }
  StopAllRoutines();
  // Set before OnDestroy, so that a SetEnabled made there changes the flag and triggers no further
  // callback.
  _tornDown = true;
  if (_awake) detail::Guarded(*this, "OnDestroy", [this] { OnDestroy(); });
}

RoutineId Behaviour::StartRoutine(Routine routine) {
  Runtime* rt = Runtime::Current();
  if (!rt || !_object || !_object->ActiveInHierarchy() || _removed) {
    Log::Warning("Routine not started: '" + (_object ? _object->Name() : std::string("?")) +
                 "' is inactive");
    return 0;
  }
  return rt->Routines().Start(*this, std::move(routine));
}

void Behaviour::StopRoutine(RoutineId id) {
  if (Runtime* rt = Runtime::Current()) rt->Routines().Stop(id);
}

void Behaviour::StopAllRoutines() {
  if (Runtime* rt = Runtime::Current()) rt->Routines().StopAll(*this);
}

}  // namespace engine
