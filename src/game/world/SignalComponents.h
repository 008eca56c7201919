#pragma once

namespace game {

// One frame: jump to a level chosen in the debug menu.
struct SetNewLevelSignal {
  int Level = 0;
};
// Requests raised by granted rewarded-ad actions; each is removed by its processing system.
struct AddCoinsSignal {
  int Amount = 0;
};
struct AddCoinsDailyRewardSignal {
  int Amount = 0;
};
struct AddKeysSignal {};
struct AddKeysDailyRewardSignal {};
struct BonusRewardCoinsSignal {};
struct GetBallsSignal {};
struct GetBoxRewardSignal {};
struct SkipLevelSignal {};
struct X2ProgressSignal {};
// Extra balls were granted in this level; it goes with the level's entities.
struct GetBallsGranted {};

}  // namespace game
