/*
 * Polls coroutines instead of scheduling them: a `co_await` stores in the promise what is awaited,
 * and the two resume passes step the entries whose wait is over. An entry keeps a stack of
 * handles, so a nested routine runs in place of the one awaiting it. `_running` counts the starts
 * and passes in progress. While it is above zero a kill only marks the entry, and Compact frees
 * frames and entries once it is back to zero.
 */
#include "engine/routines/RoutineScheduler.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace engine {

void WaitForSeconds::await_suspend(Routine::Handle h) const noexcept {
  h.promise().Wait = Routine::WaitKind::Seconds;
  h.promise().Until = Time::SecondsAsDouble() + Seconds;
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const noexcept {
  h.promise().Wait = Routine::WaitKind::RealtimeSeconds;
  h.promise().Until = static_cast<double>(Time::UnscaledSeconds()) + Seconds;
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
  h.promise().Wait = Routine::WaitKind::NextFrame;
  // Ready asks for a later frame than this stamp, so this wait cannot end within the frame it
  // began in.
  h.promise().Frame = Time::FrameCount();
}

void EndOfFrame::await_suspend(Routine::Handle h) const noexcept {
  h.promise().Wait = Routine::WaitKind::EndOfFrame;
}

RoutineScheduler::~RoutineScheduler() {
  Clear();
}

// An empty routine gives 0, which no entry carries because ids count from 1. The id is returned
// even when the routine already finished in its first step.
RoutineId RoutineScheduler::Start(Behaviour& owner, Routine routine) {
  if (!routine.Valid()) return 0;
  // Release moves the coroutine frame into the entry, so the Routine's destructor no longer frees
  // it.
  auto entry = std::make_unique<Entry>(
      Entry{_nextId++, Ref<Behaviour>(&owner), &owner, {routine.Release()}});
  Entry& e = *entry;
  RoutineId id = e.Id;
  _entries.push_back(std::move(entry));
  // A new routine runs at once up to its first wait.
  ++_running;
  Step(e, false);
  --_running;
  if (_running == 0) Compact();
  return id;
}

void RoutineScheduler::Stop(RoutineId id) {
  for (auto& e : _entries)
    if (e->Id == id) Kill(*e);
  if (_running == 0) Compact();
}

void RoutineScheduler::StopAll(const Behaviour& owner) {
  for (auto& e : _entries)
    if (e->OwnerKey == &owner) Kill(*e);
  if (_running == 0) Compact();
}

// During a pass the entries stay listed, only marked dead, since the running loop still indexes
// them.
void RoutineScheduler::Clear() {
  for (auto& e : _entries) Kill(*e);
  if (_running == 0) _entries.clear();
}

int RoutineScheduler::Count() const {
  int n = 0;
  for (const auto& e : _entries) n += e->Dead ? 0 : 1;
  return n;
}

bool RoutineScheduler::Ready(const Routine::promise_type& p, bool endOfFrame) const {
  using K = Routine::WaitKind;
  if (endOfFrame) return p.Wait == K::EndOfFrame;
  switch (p.Wait) {
    case K::None:
      return true;
    case K::Seconds:
      // The slack absorbs rounding: a wait due at 10.5 is over at 10.499995.
      return Time::SecondsAsDouble() >= p.Until - 1e-5;
    case K::RealtimeSeconds:
      return Time::UnscaledSeconds() >= p.Until - 1e-5;
    case K::NextFrame:
      return Time::FrameCount() > p.Frame;
    case K::Until:
      return p.Condition && p.Condition();
    default:
      return false;
  }
}

void RoutineScheduler::Step(Entry& e, bool endOfFrame) {
  if (e.Dead) return;
  if (!e.Owner) {
    Kill(e);
    return;
  }
  // One resume per pass, except that entering or leaving a nested routine continues at once.
  bool endPass = endOfFrame;
  while (!e.Stack.empty() && !e.Dead) {
    Routine::Handle h = e.Stack.back();
    auto& p = h.promise();
    if (!Ready(p, endPass)) break;
    // Cleared before resuming, because the coroutine writes its next wait during `resume()`.
    p.Wait = Routine::WaitKind::None;
    p.Condition = nullptr;
    h.resume();
    if (e.Dead) break;
    if (p.Error) {
      try {
        std::rethrow_exception(p.Error);
      } catch (const std::exception& ex) {
        Log::Error(std::string("Routine stopped by an error: ") + ex.what());
      } catch (...) {
        Log::Error("Routine stopped by an unknown error");
      }
      // An error in a nested routine ends the whole stack; the awaiting routine never gets to
      // catch it.
      Kill(e);
      break;
    }
    // Only the first resume must be an end-of-frame wait. A nested routine pushed below has wait
    // None, which the end-of-frame test would refuse.
    endPass = false;
    if (p.Wait == Routine::WaitKind::Child) {
      e.Stack.push_back(std::exchange(p.Child, {}));
      continue;
    }
    if (h.done()) {
      h.destroy();
      e.Stack.pop_back();
      // The caller was waiting on Child, which Ready refuses; None lets it continue in this same
      // loop.
      if (!e.Stack.empty()) e.Stack.back().promise().Wait = Routine::WaitKind::None;
      continue;
    }
    break;
  }
  if (e.Stack.empty()) e.Dead = true;
}

void RoutineScheduler::ResumeAfterUpdate() {
  ++_running;
  // Indexed, because a resumed routine may start others and grow the list.
  for (size_t i = 0; i < _entries.size(); ++i) Step(*_entries[i], false);
  --_running;
  if (_running == 0) Compact();
}

void RoutineScheduler::ResumeEndOfFrame() {
  ++_running;
  for (size_t i = 0; i < _entries.size(); ++i) Step(*_entries[i], true);
  --_running;
  if (_running == 0) Compact();
}

void RoutineScheduler::Kill(Entry& e) {
  if (e.Dead && e.Stack.empty()) return;
  e.Dead = true;
  // A routine that stops itself is still on the stack of the call that resumed it; its frame
  // is freed when the entry is compacted, after that call has returned.
  if (_running == 0) {
    // Innermost first, as a nested frame may refer to locals of the frame awaiting it.
    for (auto it = e.Stack.rbegin(); it != e.Stack.rend(); ++it) it->destroy();
    e.Stack.clear();
  }
}

void RoutineScheduler::Compact() {
  for (auto& e : _entries)
    if (e->Dead) {
      for (auto it = e->Stack.rbegin(); it != e->Stack.rend(); ++it) it->destroy();
      e->Stack.clear();
    }
  std::erase_if(_entries, [](const std::unique_ptr<Entry>& e) { return e->Dead; });
}

}  // namespace engine
