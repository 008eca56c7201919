/*
 * Registers the economy types by kind, as assets, components or plain records, each under a name
 * equal to its class name, then hands over to the round-end types.
 */
#include "economy/EconomyTypes.h"

#include "economy/inventory/BulletsGroup.h"
#include "economy/inventory/SlinghshotsGroup.h"
#include "economy/roundend/RoundEndTypes.h"
#include "economy/wallets/CurrencyProvider.h"
#include "economy/wallets/WalletUI.h"
#include "engine/reflect/TypeRegistry.h"

namespace economy {

void RegisterEconomyTypes(engine::TypeRegistry& r) {
  r.Asset<CurrencyProvider>("CurrencyProvider");
  r.Component<WalletUI>("WalletUI");
  r.Component<WalletUIWithPrefix>("WalletUIWithPrefix");
  // A record lives inside its group's list, so it is registered as a struct and not as an asset of
  // its own.
  r.Struct<BulletData>("BulletData");
  r.Asset<BulletsGroup>("BulletsGroup");
  r.Struct<SlinghshotData>("SlinghshotData");
  r.Asset<SlinghshotsGroup>("SlinghshotsGroup");
  RegisterRoundEndTypes(r);
}

}  // namespace economy
