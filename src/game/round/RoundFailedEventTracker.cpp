/*
 * Reports a lost round to analytics and clears the win flag when the next level is entered while
 * the failed state is still present.
 */
#include "game/round/RoundFailedEventTracker.h"

#include "engine/ui/Image.h"
#include "ui/hud/ProgressBar.h"

namespace game {
namespace {

// The last progress bar's fill as a whole percentage; 0 without one.
int Progress(ecs::Filter<ecs::Inc<ProgressBarView>>& bars) {
  float fill = 0;
  for (ecs::Entity e : bars) {
    const gameui::ProgressBar* bar = bars.Get<ProgressBarView>(e).View.Get();
    fill = bar && bar->Fill ? bar->Fill->FillAmount : 0;
  }
  return static_cast<int>(fill * 100);
}

}  // namespace

void RoundFailedEventTracker::Run(ecs::Systems&) {
  if (_nextLevel.IsEmpty() || _failed.IsEmpty()) return;
  const int progress = Progress(_progressBars);
  LevelProgressionInfo& progression = *_progression;
  progression.IsWin = false;
  const bool bonus = !_bonus.IsEmpty();
  // The report goes out before the increment below, so a bonus level lost at 7 is reported as 7,
  // then becomes 8.
  _analytics->LevelFinish(progression.CurrentLevel, progression.LastSpawnedLevel,
                          bonus ? "bonus" : "regular", false, progress);
  if (bonus) progression.CurrentLevel += 1;
}

}  // namespace game
