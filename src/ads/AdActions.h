/*
 * The two coin requests carry an amount fixed at construction, while the others carry no data and
 * leave the size of their effect to whatever handles the signal.
 */
#pragma once

#include "ads/IAdAction.h"

namespace ads {

// The rewarded requests: each Dispatch creates one entity carrying its signal, which the
// matching processing system applies. Placements are in AdPlacements.h.

class AddCoins final : public IAdAction {
 public:
  explicit AddCoins(int amount) : _amount(amount) {}
  void Dispatch(ecs::World& world) override;

 private:
  // Copied into the signal as it is, with no check of sign or range.
  int _amount;
};

class AddCoinsDailyReward final : public IAdAction {
 public:
  explicit AddCoinsDailyReward(int amount) : _amount(amount) {}
  void Dispatch(ecs::World& world) override;

 private:
  int _amount;
};

// Holds no key count: AddKeysProcessing adds the number it was constructed with.
class AddKeys final : public IAdAction {
 public:
  void Dispatch(ecs::World& world) override;
};

// Has a signal type of its own, so its handler can also open the chests screen.
class AddKeysDailyReward final : public IAdAction {
 public:
  void Dispatch(ecs::World& world) override;
};

class BonusRewardCoins final : public IAdAction {
 public:
  void Dispatch(ecs::World& world) override;
};

class GetBalls final : public IAdAction {
 public:
  void Dispatch(ecs::World& world) override;
};

class GetBoxReward final : public IAdAction {
 public:
  void Dispatch(ecs::World& world) override;
};

class SkipLevel final : public IAdAction {
 public:
  void Dispatch(ecs::World& world) override;
};

class X2Progress final : public IAdAction {
 public:
  void Dispatch(ecs::World& world) override;
};

}  // namespace ads
