#pragma once

#include "engine/core/Ref.h"

namespace game {

// The reward panels as the round's systems reach them. The panels live in the UI above the
// round's layers, so each view points at the narrow interface its panel implements.

// The key strip of the play screen.
class IKeyCollectionPanel {
 public:
  virtual ~IKeyCollectionPanel() = default;
  // Shows `keys` collected keys, the newest filling in last.
  virtual void Show(int keys) = 0;
};
struct KeyCollectionPanelView {
  engine::Ref<IKeyCollectionPanel> View;
};

// The chests screen.
class IChestsPanel {
 public:
  virtual ~IChestsPanel() = default;
  // Keys were granted for an ad.
  virtual void OnAddKeys() = 0;
};
struct ChestsPanelView {
  engine::Ref<IChestsPanel> View;
};

// The gift-box screen.
class IGiftBoxPanel {
 public:
  virtual ~IGiftBoxPanel() = default;
  virtual void SetX2ProgressAcquired(bool acquired) = 0;
  // The extra progress was added for an ad.
  virtual void OnX2Aquired() = 0;
};
struct GiftBoxPanelView {
  engine::Ref<IGiftBoxPanel> View;
};

// The bonus-level coins screen.
class IBonusCoinsPanel {
 public:
  virtual ~IBonusCoinsPanel() = default;
  // The round's coins were multiplied for an ad.
  virtual void OnGetAddtionalCoins() = 0;
};
struct BonusCoinsPanelView {
  engine::Ref<IBonusCoinsPanel> View;
};

}  // namespace game
