#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/routines/Routine.h"

namespace engine {

// Runs routines for the runtime: each routine belongs to a behaviour and dies with it.
class RoutineScheduler {
 public:
  ~RoutineScheduler();

  RoutineId Start(Behaviour& owner, Routine routine);
  void Stop(RoutineId id);
  void StopAll(const Behaviour& owner);
  void Clear();

  // Resumes routines whose time, frame or condition has come.
  void ResumeAfterUpdate();
  void ResumeEndOfFrame();
  int Count() const;

 private:
  struct Entry {
    RoutineId Id;
    Ref<Behaviour> Owner;
    const Behaviour* OwnerKey;
    // The routine and the nested routines it awaits, innermost last.
    std::vector<Routine::Handle> Stack;
    bool Dead = false;
  };
  void Step(Entry& e, bool endOfFrame);
  bool Ready(const Routine::promise_type& p, bool endOfFrame) const;
  void Kill(Entry& e);
  void Compact();

  std::vector<std::unique_ptr<Entry>> _entries;  // Stable addresses while routines run.
  RoutineId _nextId = 1;
  int _running = 0;
};

}  // namespace engine
