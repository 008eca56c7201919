/*
 * Turns one authored list entry into a registration: the entry is cast across to IComponent, which
 * then binds itself. Failures throw with text that locates the entry, such as "MonoInstaller on
 * 'Root': entry 0 of _sceneComponents is missing".
 */
#include "core/container/IComponent.h"

#include <string>
#include <typeindex>

#include "core/container/InjectorException.h"
#include "engine/assets/Asset.h"
#include "engine/core/Behaviour.h"

namespace core::detail {

namespace {

// Uses the dynamic type, so the text names the concrete class instead of Trackable.
std::string Describe(engine::Trackable& entry) {
  std::string text = FullTypeName(typeid(entry));
  if (auto* behaviour = dynamic_cast<engine::Behaviour*>(&entry))
    text += " on '" + behaviour->GetObject().Name() + "'";
  else if (auto* asset = dynamic_cast<engine::Asset*>(&entry))
    text += " '" + asset->Key() + "'";
  return text;
}

}  // namespace

void RegisterEntry(IContainer& container, engine::Trackable* entry, std::string_view owner,
                   std::string_view list, std::size_t index) {
  std::string where =
      std::string(owner) + ": entry " + std::to_string(index) + " of " + std::string(list);
  // This check must come first, because Describe dereferences the entry.
  if (!entry) throw InjectorException(where + " is missing");
  auto* component = dynamic_cast<IComponent*>(entry);
  if (!component)
    throw InjectorException(where + " (" + Describe(*entry) + ") is not an IComponent");
  component->Register(container);
}

}  // namespace core::detail
