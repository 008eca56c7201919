#pragma once

#include "economy/wallets/WalletComponents.h"
#include "economy/wallets/WalletsFacade.h"
#include "ecs/Ecs.h"
#include "ui/core/ScreenComponents.h"

namespace economy {

// Redraws every coin label in a frame in which a wallet changed or the UI asked for a
// refresh. All labels redraw together: the signal does not say which wallet changed.
class WalletUISystem final : public ecs::IRunSystem, public ecs::IDestroySystem {
 public:
  void Run(ecs::Systems& systems) override;
  // The facade lives on in the scene container after the world is gone.
  void Destroy(ecs::Systems& systems) override;

 private:
  ecs::Filter<ecs::Inc<CurrencyChangedSignal>> _changed{this};
  ecs::Filter<ecs::Inc<WalletUIView>> _views{this};
  ecs::Filter<ecs::Inc<UICoreECS::UIUpdate>> _uiUpdate{this};
  ecs::Inject<WalletsFacade> _wallets{this};
};

}  // namespace economy
