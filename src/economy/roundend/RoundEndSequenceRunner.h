#pragma once

#include <memory>

#include "economy/roundend/IRoundEndSequenceRunner.h"

namespace economy {

// The runner of the scene: one walk per round end, reset by the round state processing.
class RoundEndSequenceRunner final : public IRoundEndSequenceRunner {
 public:
  // A reward screen was shown in this walk: the transition step then skips the next-level
  // screen.
  bool FastLastExecute = false;

  // The runner bound in the scene container, or null.
  static RoundEndSequenceRunner* InScene();

  RoundEndSequenceRunner& SetSequence(std::shared_ptr<IRoundEndSequence> sequence) override;
  RoundEndSequenceRunner& ResetStateID() override;
  // Applies every state up to and including the next one that waits.
  void MoveNext() override;
  RoundEndSequenceRunner& SetStateID(int id) override;
  RoundEndSequenceRunner& SetTargetWorld(ecs::World& world) override;
  // Whether the last state has been applied (false, with an error, without a sequence).
  bool IsCompleted() const override;
  int GetStateID() const override { return _currentStateID; }
  // A walk is set and not finished; asks quietly, without the no-sequence error.
  bool IsRunning() const;

 private:
  int _currentStateID = -1;
  bool _hasSequence = false;
  std::shared_ptr<IRoundEndSequence> _sequence;
  ecs::World* _world = nullptr;
};

}  // namespace economy
