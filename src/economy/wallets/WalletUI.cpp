/*
 * Registers coin labels with the entity world and writes their text. Init only reports a bad
 * setup: the view entity is made regardless, and drawing then does nothing.
 */
#include "economy/wallets/WalletUI.h"

#include "economy/wallets/WalletComponents.h"
#include "ecs/World.h"
#include "engine/core/Log.h"

namespace economy {

void WalletUI::Init(ecs::World& world, ecs::Entity) {
  // Valid values run from 0 to 2; a 3 is logged here, and the facade's Find later returns null for
  // it.
  const auto type = static_cast<int>(Wallet);
  if (type < 0 || type > static_cast<int>(WalletType::OfflineEarnings))
    engine::Log::Error("WalletUI on '" + GetObject().Name() + "': Wallet " + std::to_string(type) +
                       " is not a wallet; the label is not drawn");
  if (!Text)
    engine::Log::Error("WalletUI on '" + GetObject().Name() +
                       "': Text is not set; the label is not drawn");
  world.Add<WalletUIView>(world.NewEntity()).View = this;
}

void WalletUI::DrawCoins(std::int32_t amount) {
  SetLabel(std::to_string(amount));
}

void WalletUI::SetLabel(std::string text) {
  if (engine::Text* label = Text.Get()) label->SetText(std::move(text));
}

void WalletUIWithPrefix::DrawCoins(std::int32_t amount) {
  if (amount != 0) SetLabel(Prefix + std::to_string(amount));
}

}  // namespace economy
