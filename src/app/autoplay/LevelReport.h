#pragma once

#include <string>
#include <vector>

#include "app/autoplay/AutoPlayer.h"

namespace app {

// A level's place on the difficulty curve: the balls of the round that won it (0 if none did)
// and the rounds lost before, at one aim error of the bot.
struct LevelCurvePoint {
  int Level = 0;
  std::string Name;
  int Balls = 0;
  int Retries = 0;
  bool Won = false;
};
std::vector<LevelCurvePoint> DifficultyCurve(const std::vector<AutoPlayer::RoundResult>& rounds);

// A page for level designers: the difficulty curve at the bot's aim error, then per round the
// balls used and the seconds of play as bar charts (inline SVG, no scripts), with the table
// below. Returns false when the file cannot be written.
bool WriteLevelReport(const std::vector<AutoPlayer::RoundResult>& rounds, const std::string& path,
                      float aimError = 0);

}  // namespace app
