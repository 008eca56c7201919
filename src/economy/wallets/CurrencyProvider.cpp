/*
 * Builds the "currency" group around one new WalletsFacade, whose shared ownership goes to both
 * the scene container and the main systems. Without a scene container the error is logged and the
 * injection still happens.
 */
#include "economy/wallets/CurrencyProvider.h"

#include "core/container/SceneContainer.h"
#include "economy/wallets/WalletUISystem.h"
#include "economy/wallets/WalletsFacade.h"
#include "engine/core/Log.h"

namespace economy {

std::unique_ptr<ecs::Systems> CurrencyProvider::GetSystems(ecs::World& world,
                                                           ecs::Systems& endFrame,
                                                           ecs::Systems& mainSystems) {
  auto group = std::make_unique<ecs::Systems>(world, "currency");
  auto wallets = std::make_shared<WalletsFacade>(WalletCount, world);
  if (core::SceneContainer* scene = core::SceneContainer::Instance())
    scene->Bind<WalletsFacade>(wallets);
  else
    engine::Log::Error("CurrencyProvider '" + Key() +
                       "': there is no scene container; WalletsFacade is not bound");
  group->Add<WalletUISystem>();
  mainSystems.Inject<WalletsFacade>(wallets);
  // Removed only at the end of the frame; a signal left behind would make WalletUISystem redraw
  // the labels every frame.
  endFrame.DelHere<CurrencyChangedSignal>();
  return group;
}

}  // namespace economy
