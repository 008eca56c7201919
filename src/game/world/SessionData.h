#pragma once

namespace game {

// Counters of the session; they reset whenever the world is rebuilt.
struct SessionData {
  int RemainingBullets = 0;
  int FailedLevelsInRow = 0;
  int PassedLevelsInSession = 0;
};

}  // namespace game
