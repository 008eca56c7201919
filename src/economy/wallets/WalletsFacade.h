#pragma once

#include <cstdint>
#include <vector>

#include "economy/wallets/Wallet.h"
#include "economy/wallets/WalletType.h"

namespace economy {

// The coin wallets of one scene, indexed by WalletType. Only the player's balance is read
// back from storage: round rewards and offline earnings start at 0 in every new facade.
class WalletsFacade {
 public:
  // The game has three wallets; fewer are raised to three so every named wallet exists.
  WalletsFacade(int count, ecs::World& world);

  std::vector<Wallet>& Wallets() { return _wallets; }
  Wallet& Player() { return _wallets[0]; }
  Wallet& RoundReward() { return _wallets[1]; }
  Wallet& OfflineEarnings() { return _wallets[2]; }
  // Null for a type outside the facade.
  Wallet* Find(WalletType type);
  // A type outside the facade is logged and answered with the player's wallet.
  Wallet& Get(WalletType type);

  void Save();
  void Load();

  void AddRoundReward(std::int32_t amount);
  // Pays the round reward into the player's wallet; the reward itself stays until cleared.
  void TransitRewardToPlayer();
  void ClearReward();
  void ConsumeOfflineEarnings();

  // The facade may outlive the entity world of its scene; changes are then only saved.
  void DetachWorld();

 private:
  std::vector<Wallet> _wallets;
};

}  // namespace economy
