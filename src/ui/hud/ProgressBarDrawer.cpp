/*
 * Drives the fill and the labels of the progress bars from ECS filters. A level spawn is handled
 * first, because it records the total that later deaths are measured against. After that either
 * the bonus branch or the death branch runs, never both. Deaths move the fill by a tween kept in
 * the view, while bonus progress writes the fill amount directly.
 */
#include "ui/hud/ProgressBarDrawer.h"

#include <algorithm>
#include <string>

#include "engine/tween/Tweener.h"
#include "engine/ui/UiTweens.h"
#include "ui/hud/ProgressBar.h"

namespace gameui {

namespace {

constexpr float kFillSeconds = 0.33f;
// The bar is full once about nine tenths of a bonus level's blocks are gone.
constexpr float kBonusFactor = 1.11f;

float Clamp01(float value) {
  return std::clamp(value, 0.0f, 1.0f);
}

void TweenFill(game::ProgressBarView& view, float to) {
  // Two tweens on one image would fight over its fill, so the old one ends first. The view then
  // holds the new tween, or an empty one when there is no bar or image.
  view.UpdateTween.Kill();
  engine::Image* fill = view.View ? view.View->Fill.Get() : nullptr;
  view.UpdateTween =
      fill ? engine::tween::FillAmount(*fill, Clamp01(to), kFillSeconds) : engine::Tween();
}

void SetLabel(const engine::Ref<engine::Text>& text, int value) {
  if (engine::Text* label = text.Get()) label->SetText(std::to_string(value));
}

}  // namespace

void ProgressBarDrawer::Run(ecs::Systems&) {
  if (!_spawned.IsEmpty()) OnLevelSpawned();
  if (!_bonus.IsEmpty() && !_track.IsEmpty())
    DrawBonusProgress();
  else if (!_newlyKilled.IsEmpty())
    CountNewDeaths();
}

void ProgressBarDrawer::OnLevelSpawned() {
  const int level = _progression->CurrentLevel;
  for (ecs::Entity e : _views) {
    auto& view = _views.Get<game::ProgressBarView>(e);
    // The total is fixed at spawn, since the filter shrinks as dummies are removed.
    view.TotalDummies = _dummies.Count();
    TweenFill(view, 0);
    if (ProgressBar* bar = view.View.Get()) {
      // The level index counts from 0: index 4 is labelled 5, with 6 as the next.
      SetLabel(bar->CurrentLevel, level + 1);
      SetLabel(bar->NextLevel, level + 2);
    }
  }
}

void ProgressBarDrawer::DrawBonusProgress() {
  const int blocks = _blocks.Count();
  for (ecs::Entity e : _views) {
    ProgressBar* bar = _views.Get<game::ProgressBarView>(e).View.Get();
    engine::Image* fill = bar ? bar->Fill.Get() : nullptr;
    if (!fill) continue;
    for (ecs::Entity b : _bonus) {
      const int total = _bonus.Get<game::BonusLevelTag>(b).TotalBlocks;
      // Skips a level without blocks, which would otherwise divide by zero.
      if (total <= 0) continue;
      // With 100 blocks in total, 50 left gives 0.5 * 1.11 = 0.555, and 9 left gives 1.0101, which
      // is clamped to 1.
      fill->FillAmount =
          Clamp01(static_cast<float>(total - blocks) / static_cast<float>(total) * kBonusFactor);
    }
  }
}

void ProgressBarDrawer::CountNewDeaths() {
  // Dying dummies are still in _dummies, so they are subtracted. With a total of 10, 8 in the
  // filter and 1 of them dying, 7 stand and the fill heads for 0.3.
  const int standing = _dummies.Count() - _dying.Count();
  for (ecs::Entity e : _views) {
    auto& view = _views.Get<game::ProgressBarView>(e);
    // A bar that saw no level spawn has no total to measure against.
    if (view.TotalDummies <= 0) continue;
    TweenFill(view, 1.0f - static_cast<float>(standing) / static_cast<float>(view.TotalDummies));
  }
  // The tag takes these dummies out of _newlyKilled, so each death is counted once and does not
  // restart the tween on the next run.
  for (ecs::Entity e : _newlyKilled) _world->Add<game::DeathProgressCountedTag>(e);
}

}  // namespace gameui
