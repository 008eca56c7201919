/*
 * Keeps bindings by type, fills injectable fields from them and passes lookups that miss to the
 * top container. Install lets the installers bind, then Init injects the bound objects and runs
 * the initializables, so these find their fields already set.
 */
#include "core/container/Container.h"

#include "core/container/InjectorException.h"

namespace core {

Container::Container(const std::vector<IInstaller*>& installers)
    : _installers(installers.begin(), installers.end()) {}

Container::Container(IContainer* topContainer) : _topContainer(topContainer) {}

// Null or destroyed installers are skipped. The flag is set after the loop, so if an installer
// throws, the next call starts again from the first one.
void Container::Install() {
  if (!_installed)
    for (const auto& link : _installers)
      if (IInstaller* installer = link.Get()) installer->Install(*this);
  _installed = true;
}

void Container::Init() {
  if (!_installed) Install();
  if (_initialized) return;
  // Nothing may bind a new type during this loop, because growing _components would invalidate the
  // iteration. An object bound under two types is injected twice.
  for (const auto& [key, binding] : _components) InjectBound(binding, key);
  // By index: an initializable may register another one while the list runs.
  for (std::size_t i = 0; i < _initializables.size(); ++i)
    if (IInitializable* initializable = _initializables[i].Get()) initializable->Init();
  _initialized = true;
}

void Container::InjectBound(const Binding& binding, std::type_index key) {
  std::shared_ptr<void> instance = binding.Get();
  if (!instance) return;
  // The runtime type's field addresses count from the start of the whole object, hence
  // MostDerived. The fallback uses the key type's fields, which need the pointer to the key type
  // instead; the two addresses can differ under multiple inheritance.
  if (const Reflector::Fields* fields = Reflector::Find(binding.RuntimeType))
    InjectFields(binding.MostDerived, *fields);
  else
    InjectFields(instance.get(), Reflector::Reflect(key));
}

const Binding* Container::Find(std::type_index type) const {
  auto it = _slots.find(type);
  return it == _slots.end() ? nullptr : &_components[it->second].second;
}

std::shared_ptr<void> Container::Component(std::type_index type) {
  // A binding whose target was destroyed still answers here, with null; the top container is not
  // asked.
  if (const Binding* binding = Find(type)) return binding->Get();
  if (IContainer* top = _topContainer.Get()) return top->Component(type);
  throw InjectorException::NotAtContainer(type);
}

void Container::Bind(std::type_index type, Binding binding) {
  // The slot is the index the new entry is about to get. Binding A, B and then A again leaves A at
  // 0 with the new binding and B at 1.
  auto [it, inserted] = _slots.try_emplace(type, _components.size());
  if (inserted)
    _components.emplace_back(type, std::move(binding));
  else
    _components[it->second].second = std::move(binding);
}

void Container::Inject(void* object, std::type_index type) {
  InjectFields(object, Reflector::Reflect(type));
}

// A service that nothing in the chain provides throws from Component, leaving the fields before it
// already set.
void Container::InjectFields(void* object, const Reflector::Fields& fields) {
  for (const engine::FieldInfo* field : fields)
    field->Type->SetService(field->Address(object), Component(field->Type->Target));
}

void Container::RegisterInitializable(IInitializable* initializable) {
  _initializables.emplace_back(initializable);
}

void Container::SetTopContainer(IContainer* container) {
  _topContainer = container;
}

bool Container::TryGetComponent(std::type_index type, std::shared_ptr<void>& component) {
  if (const Binding* binding = Find(type)) {
    component = binding->Get();
    // True means that a binding exists; the component is still null if its target has been
    // destroyed.
    return true;
  }
  if (IContainer* top = _topContainer.Get()) return top->TryGetComponent(type, component);
  component = nullptr;
  return false;
}

}  // namespace core
