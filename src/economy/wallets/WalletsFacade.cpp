/*
 * Owns the wallets in one vector and moves coins between them. Each transfer ends in
 * Wallet::SetAmount, so it is signalled and saved at once.
 */
#include "economy/wallets/WalletsFacade.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace economy {

namespace {
constexpr int kNamedWallets = 3;
}

WalletsFacade::WalletsFacade(int count, ecs::World& world) {
  if (count < kNamedWallets) {
    engine::Log::Error("WalletsFacade: " + std::to_string(count) + " wallets asked, " +
                       std::to_string(kNamedWallets) + " made");
    // Player, RoundReward and OfflineEarnings index slots 0 to 2 unchecked, so three wallets must
    // exist.
    count = kNamedWallets;
  }
  _wallets.reserve(count);
  for (int id = 0; id < count; ++id) {
    _wallets.emplace_back(id, &world);
    // Coins of an unfinished round or unclaimed offline coins are not carried over.
    if (id != static_cast<int>(WalletType::RoundReward) &&
        id != static_cast<int>(WalletType::OfflineEarnings))
      _wallets.back().Load();
  }
}

Wallet* WalletsFacade::Find(WalletType type) {
  // A negative type turns into a huge unsigned index, so one comparison rejects both ends of the
  // range.
  const auto index = static_cast<std::size_t>(type);
  return index < _wallets.size() ? &_wallets[index] : nullptr;
}

Wallet& WalletsFacade::Get(WalletType type) {
  if (Wallet* wallet = Find(type)) return *wallet;
  engine::Log::Error("WalletsFacade: no wallet " + std::to_string(static_cast<int>(type)) +
                     "; the player's wallet is used");
  return Player();
}

void WalletsFacade::Save() {
  for (Wallet& wallet : _wallets) wallet.Save();
}

// Also reads back the two wallets the constructor starts at 0, and raises no signal.
void WalletsFacade::Load() {
  for (Wallet& wallet : _wallets) wallet.Load();
}

void WalletsFacade::AddRoundReward(std::int32_t amount) {
  RoundReward().Add(amount);
}

// With 100 coins and a reward of 50 the player gets 150; a second call before ClearReward makes it
// 200.
void WalletsFacade::TransitRewardToPlayer() {
  Player().Add(RoundReward().Amount());
}

void WalletsFacade::ClearReward() {
  RoundReward().SetAmount(0);
}

void WalletsFacade::ConsumeOfflineEarnings() {
  OfflineEarnings().TransitAll(Player());
}

void WalletsFacade::DetachWorld() {
  for (Wallet& wallet : _wallets) wallet.SetWorld(nullptr);
}

}  // namespace economy
