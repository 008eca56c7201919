#pragma once

#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/container/IContainer.h"
#include "core/container/IInitializable.h"
#include "core/container/IInstaller.h"
#include "core/container/WeakLink.h"

namespace core {

// The plain container that does the work: bindings, installers, initialisation hooks and
// the link to the top container.
class Container final : public IContainer {
 public:
  using IContainer::Bind;
  using IContainer::Component;
  using IContainer::Inject;
  using IContainer::TryGetComponent;

  Container() = default;
  explicit Container(const std::vector<IInstaller*>& installers);
  explicit Container(IContainer* topContainer);

  // Runs every installer once, in order.
  void Install() override;
  // Installs if needed; once only, injects every bound object (in binding order) and then
  // calls every registered initializable (in registration order).
  void Init() override;
  std::shared_ptr<void> Component(std::type_index type) override;
  void Bind(std::type_index type, Binding binding) override;
  void Inject(void* object, std::type_index type) override;
  void RegisterInitializable(IInitializable* initializable) override;
  void SetTopContainer(IContainer* container) override;
  bool TryGetComponent(std::type_index type, std::shared_ptr<void>& component) override;

  bool IsInstalled() const { return _installed; }
  bool IsInitialized() const { return _initialized; }

 private:
  const Binding* Find(std::type_index type) const;
  void InjectFields(void* object, const Reflector::Fields& fields);
  void InjectBound(const Binding& binding, std::type_index key);

  // Kept in binding order, so Init injects in a repeatable order; a rebinding keeps its slot.
  std::vector<std::pair<std::type_index, Binding>> _components;
  std::unordered_map<std::type_index, std::size_t> _slots;
  std::vector<detail::WeakLink<IInstaller>> _installers;
  std::vector<detail::WeakLink<IInitializable>> _initializables;
  bool _installed = false;
  bool _initialized = false;
  detail::WeakLink<IContainer> _topContainer;
};

}  // namespace core
