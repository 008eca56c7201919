#pragma once

#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace gameui {
class ProgressBar;
class ShopPanel;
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
// What the round's systems need of the remaining-balls counter, the HUD's
// gameui::RemainingBallsPanel: the level spawner and the ball supply sit below the HUD.
class IRemainingBallsPanel {
 public:
  virtual ~IRemainingBallsPanel() = default;
  // Shows `balls` as a decimal number.
  virtual void SetAmount(int balls) = 0;
};
// The remaining-balls counter.
struct RemainingBallsView {
  engine::Ref<IRemainingBallsPanel> View;
};
// The skip-level offer.
struct SkipLevelView {
  engine::Ref<gameui::SkipLevelPanel> View;
};
// What the box-reward grant needs of the box-reward panel, gameui::BoxRewardUI: the ad
// systems sit below the HUD.
class IBoxRewardUI {
 public:
  virtual ~IBoxRewardUI() = default;
  // The offered item is the player's now: stop offering it and move the round-end run on.
  virtual void OnGetReward() = 0;
};
// The box-reward panel.
struct BoxRewardUIView {
  engine::Ref<IBoxRewardUI> View;
};
// The shop panel.
struct ShopPanelView {
  engine::Ref<gameui::ShopPanel> View;
};

}  // namespace game
