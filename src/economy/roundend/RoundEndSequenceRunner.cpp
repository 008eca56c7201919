/*
 * Steps through a round-end sequence, applying states to the target world until one waits for the
 * player. The sequence and the world must both be set before MoveNext; otherwise it logs an error
 * and does nothing. The position is the index of the last state reached.
 */
#include "economy/roundend/RoundEndSequenceRunner.h"

#include "core/container/SceneContainer.h"
#include "engine/core/Log.h"

namespace economy {

namespace {

void LogNoSequence() {
  engine::Log::Error(
      "<color=darkblue>RoundEndSequencer.RoundEndSequenceRunner</color>: error, no sequence set");
}

}  // namespace

RoundEndSequenceRunner* RoundEndSequenceRunner::InScene() {
  RoundEndSequenceRunner* runner = nullptr;
  if (auto* scene = core::SceneContainer::Instance()) scene->TryGetComponent(runner);
  return runner;
}

RoundEndSequenceRunner& RoundEndSequenceRunner::SetSequence(
    std::shared_ptr<IRoundEndSequence> sequence) {
  // A missing sequence asset counts as none, so it is reported instead of walked.
  _hasSequence = sequence != nullptr;
  _sequence = std::move(sequence);
  return *this;
}

RoundEndSequenceRunner& RoundEndSequenceRunner::ResetStateID() {
  // -1 stands before the first state, so the next MoveNext begins at state 0.
  _currentStateID = -1;
  FastLastExecute = false;
  return *this;
}

RoundEndSequenceRunner& RoundEndSequenceRunner::SetStateID(int id) {
  _currentStateID = id;
  return *this;
}

RoundEndSequenceRunner& RoundEndSequenceRunner::SetTargetWorld(ecs::World& world) {
  // Held as a plain pointer, so the world must outlive the walk.
  _world = &world;
  return *this;
}

bool RoundEndSequenceRunner::IsCompleted() const {
  if (!_hasSequence) {
    LogNoSequence();
    return false;
  }
  // With three states this is true at position 2, even while that last state is still waiting. An
  // empty sequence is complete at -1.
  return _sequence->Length() == _currentStateID + 1;
}

void RoundEndSequenceRunner::MoveNext() {
  if (!_hasSequence) {
    LogNoSequence();
    return;
  }
  if (IsCompleted()) return;
  if (!_world) {
    engine::Log::Error(
        "<color=darkblue>RoundEndSequencer.RoundEndSequenceRunner</color>: error, no target "
        "world set");
    return;
  }
  while (_currentStateID + 1 < _sequence->Length()) {
    // Advanced before Apply, so the next call resumes after the waiting state: if only state 2 of
    // 0 to 3 waits, the first call applies 0, 1 and 2, the second 3.
    ++_currentStateID;
    // A missing state asset (reported when its sequence loaded) is passed over.
    IRoundEndSequenceState* state = _sequence->Get(_currentStateID);
    if (state && state->Apply(*_world)) return;
  }
}

bool RoundEndSequenceRunner::IsRunning() const {
  return _hasSequence && _sequence && _sequence->Length() != _currentStateID + 1;
}

}  // namespace economy
