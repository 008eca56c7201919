#pragma once

#include <memory>

#include "economy/roundend/IRoundEndSequence.h"

namespace economy {

// Walks a sequence: each MoveNext applies states until one waits. Setters chain.
class IRoundEndSequenceRunner {
 public:
  virtual ~IRoundEndSequenceRunner() = default;

  virtual IRoundEndSequenceRunner& SetSequence(std::shared_ptr<IRoundEndSequence> sequence) = 0;
  virtual IRoundEndSequenceRunner& ResetStateID() = 0;
  virtual void MoveNext() = 0;
  virtual IRoundEndSequenceRunner& SetStateID(int id) = 0;
  virtual IRoundEndSequenceRunner& SetTargetWorld(ecs::World& world) = 0;
  virtual bool IsCompleted() const = 0;
  virtual int GetStateID() const = 0;
};

}  // namespace economy
