/*
 * Turns each granted request into a new entity with one signal component, which a system can find
 * through its filter and consume later.
 */
#include "ads/AdActions.h"

#include "ecs/World.h"
#include "game/world/SignalComponents.h"

namespace ads {
namespace {

// Returns the component just added, so the caller can fill it in at once; callers with nothing to
// fill in ignore the result.
template <class Signal>
Signal& AddSignal(ecs::World& world) {
  return world.Add<Signal>(world.NewEntity());
}

}  // namespace

// The amount travels in the signal, because the paying system sees only the component and not this
// action.
void AddCoins::Dispatch(ecs::World& world) {
  AddSignal<game::AddCoinsSignal>(world).Amount = _amount;
}
void AddCoinsDailyReward::Dispatch(ecs::World& world) {
  AddSignal<game::AddCoinsDailyRewardSignal>(world).Amount = _amount;
}
void AddKeys::Dispatch(ecs::World& world) {
  AddSignal<game::AddKeysSignal>(world);
}
void AddKeysDailyReward::Dispatch(ecs::World& world) {
  AddSignal<game::AddKeysDailyRewardSignal>(world);
}
void BonusRewardCoins::Dispatch(ecs::World& world) {
  AddSignal<game::BonusRewardCoinsSignal>(world);
}
void GetBalls::Dispatch(ecs::World& world) {
  AddSignal<game::GetBallsSignal>(world);
}
void GetBoxReward::Dispatch(ecs::World& world) {
  AddSignal<game::GetBoxRewardSignal>(world);
}
void SkipLevel::Dispatch(ecs::World& world) {
  AddSignal<game::SkipLevelSignal>(world);
}
void X2Progress::Dispatch(ecs::World& world) {
  AddSignal<game::X2ProgressSignal>(world);
}

}  // namespace ads
