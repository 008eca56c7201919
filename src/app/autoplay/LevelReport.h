#pragma once

#include <string>
#include <vector>

#include "app/autoplay/AutoPlayer.h"

namespace app {

// A page for level designers: per level, the balls used and the seconds of play as bar charts
// (inline SVG, no scripts), with the table below. Returns false when the file cannot be written.
bool WriteLevelReport(const std::vector<AutoPlayer::RoundResult>& rounds, const std::string& path);

}  // namespace app
