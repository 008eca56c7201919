/*
 * Keeps one balance in step with storage and the entity world. Add and TransitAll both go through
 * SetAmount, so they signal and save too, while Load sets the field directly.
 */
#include "economy/wallets/Wallet.h"

#include <algorithm>
#include <limits>

#include "economy/wallets/WalletComponents.h"
#include "ecs/World.h"
#include "engine/platform/PrefsStore.h"

namespace economy {

Wallet::Wallet(std::int32_t id, ecs::World* world) : _id(id), _world(world) {}

void Wallet::SetAmount(std::int32_t value) {
  _amount = value;
  if (_world) _world->Add<CurrencyChangedSignal>(_world->NewEntity());
  Save();
}

void Wallet::Add(std::int32_t delta) {
  using Limits = std::numeric_limits<std::int32_t>;
  // Summed in 64 bits before clamping: 2147483000 + 1000 gives 2147484000, which is stored as
  // 2147483647.
  const std::int64_t sum = std::int64_t{_amount} + delta;
  SetAmount(static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, Limits::min(), Limits::max())));
}

void Wallet::Save() {
  engine::Prefs::SetInt(Key(), _amount);
  engine::Prefs::Save();
}

void Wallet::Load() {
  _amount = engine::Prefs::Store().Read("Wallet " + std::to_string(_id), Key(), 0);
}

void Wallet::TransitAll(Wallet& target) {
  target.Add(_amount);
  SetAmount(0);
}

}  // namespace economy
