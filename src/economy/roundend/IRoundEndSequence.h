#pragma once

namespace ecs {
class World;
}

namespace economy {

// One step of the walk after a round: does its work in the round's world.
class IRoundEndSequenceState {
 public:
  virtual ~IRoundEndSequenceState() = default;
  // True when the walk stops here and waits for the player; false to go on at once.
  virtual bool Apply(ecs::World& world) = 0;
};

// The ordered steps for one round outcome.
class IRoundEndSequence {
 public:
  virtual ~IRoundEndSequence() = default;
  virtual int Length() const = 0;
  // The state at that position; null outside the sequence or where its asset is missing.
  virtual IRoundEndSequenceState* Get(int stateId) const = 0;
};

}  // namespace economy
