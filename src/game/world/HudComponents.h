#pragma once

#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace gameui {
class ProgressBar;
class RemainingBallsPanel;
class SkipLevelPanel;
}  // namespace gameui

namespace game {

// The round's progress bar; TotalDummies is the number of targets the level started with.
struct ProgressBarView {
  engine::Ref<gameui::ProgressBar> View;
  std::int32_t TotalDummies = 0;
  engine::Tween UpdateTween;
};
// A target under destruction whose death the progress bar has already counted.
struct DeathProgressCountedTag {};
// The remaining-balls counter (gameui::RemainingBallsPanel::SetAmount draws a count).
struct RemainingBallsView {
  engine::Ref<gameui::RemainingBallsPanel> View;
};
// The skip-level offer.
struct SkipLevelView {
  engine::Ref<gameui::SkipLevelPanel> View;
};

}  // namespace game
