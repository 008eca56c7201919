#include "economy/wallets/WalletUISystem.h"

#include "economy/wallets/WalletUI.h"

namespace economy {

void WalletUISystem::Run(ecs::Systems& systems) {
  if (_changed.IsEmpty() && _uiUpdate.IsEmpty()) return;
  for (ecs::Entity e : _views) {
    WalletUI* view = _views.Get<WalletUIView>(e).View.Get();
    if (!view) {
      // The label's object is gone; so is the reason for its entity.
      systems.GetWorld().DelEntity(e);
      continue;
    }
    if (Wallet* wallet = _wallets->Find(view->Wallet)) view->DrawCoins(wallet->Amount());
  }
}

void WalletUISystem::Destroy(ecs::Systems&) {
  _wallets->DetachWorld();
}

}  // namespace economy
