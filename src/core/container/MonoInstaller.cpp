/*
 * Registers the scene components and then the assets, so an asset replaces a scene component's
 * binding of the same type; a bad entry throws after the earlier ones have bound.
 */
#include "core/container/MonoInstaller.h"

#include "core/container/IComponent.h"

namespace core {

void MonoInstaller::Install(IContainer& container) {
  const std::string who = "MonoInstaller on '" + GetObject().Name() + "'";
  for (std::size_t i = 0; i < _sceneComponents.size(); ++i)
    detail::RegisterEntry(container, _sceneComponents[i].Get(), who, "_sceneComponents", i);
  for (std::size_t i = 0; i < _assetComponents.size(); ++i)
    detail::RegisterEntry(container, _assetComponents[i].get(), who, "_assetComponents", i);
}

}  // namespace core
