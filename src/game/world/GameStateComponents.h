#pragma once

namespace game {

// Marks the entity that carries the current game state tag.
struct GameState {};
// One frame: the state entity was created in this frame.
struct StateEnter {};
// The next level is loading or waiting for the player; physics is frozen, aiming is off.
struct NextLevelState {};
// The player aims and shoots; trackers watch for the end of the round.
struct GamePlayState {};
// The round is won; the reward sequence runs.
struct RoundCompletedState {};
// The round is lost; the failure sequence runs.
struct RoundFailedState {};
// One frame: one physics tick happens in this frame.
struct FixedTrack {};

}  // namespace game
