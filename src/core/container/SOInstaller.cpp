/*
 * Registers the listed assets in order; a bad entry throws InjectorException and leaves the
 * earlier ones bound.
 */
#include "core/container/SOInstaller.h"

#include "core/container/IComponent.h"

namespace core {

void SOInstaller::Install(IContainer& container) {
  const std::string who = "SOInstaller '" + Key() + "'";
  for (std::size_t i = 0; i < _components.size(); ++i)
    detail::RegisterEntry(container, _components[i].get(), who, "_components", i);
}

}  // namespace core
