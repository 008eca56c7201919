#pragma once

namespace game {

// Per-round flags shared by the round-end sequence; one per world.
struct RoundData {
  // The extra-balls offer has been shown in the current round.
  bool GetBallsProposed = false;
  void Reset() { GetBallsProposed = false; }
};

}  // namespace game
