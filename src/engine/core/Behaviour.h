#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

struct Collision;
class Collider;
class Routine;

using RoutineId = std::uint64_t;

// A component attached to an object, with the engine's lifecycle callbacks.
// Awake runs the first time its object is active; OnEnable/OnDisable follow the behaviour's
// enabled flag together with the object's activity in the hierarchy; Start runs before the
// first Update; OnDestroy runs when a behaviour that was awake is destroyed. Pointer events
// come through the handler interfaces of engine/ui/PointerHandlers.h.
class Behaviour : public Trackable {
 public:
  Behaviour() = default;
  ~Behaviour() override;

  Object& GetObject() const { return *_object; }
  Transform& GetTransform() const { return _object->GetTransform(); }
  bool Enabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const { return _live; }
  bool IsAwake() const { return _awake; }
  // Destroyed, or its object is, even before the end of the frame frees it.
  bool IsDestroyed() const { return _removed || _tornDown || _object->IsDestroyPending(); }

  template <class T>
  T* GetComponent() const {
    return _object->GetComponent<T>();
  }

  // Routines run on this behaviour and stop when its object is deactivated or it is destroyed.
  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationQuit() {}
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}

 private:
  friend class Object;
  friend class Runtime;
  friend void Destroy(Behaviour*);

  // Brings callbacks in line with the current activity: Awake, OnEnable or OnDisable.
  void RefreshLiveState();
  void Teardown();  // OnDisable and OnDestroy as owed, before the behaviour is freed.

  Object* _object = nullptr;
  bool _enabled = true;
  bool _awake = false;
  bool _live = false;  // OnEnable delivered and not yet matched by OnDisable.
  bool _started = false;
  bool _removed = false;  // Destroyed; waiting for the end of the frame.
  bool _tornDown = false;
  int _updateSlot = -1;
};

}  // namespace engine
