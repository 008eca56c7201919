#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/container/AMonoInstaller.h"
#include "core/container/ASOInstaller.h"
#include "core/container/IContainer.h"
#include "engine/assets/Asset.h"
#include "engine/core/Behaviour.h"

namespace core {

// A container hosted by an engine object and filled from scene data: its installers and
// self-registering entries run when it installs, which happens when it wakes. Every
// container operation forwards to the inner plain container.
class MonoContainer : public engine::Behaviour, public IContainer {
 public:
  using IContainer::Bind;
  using IContainer::Component;
  using IContainer::Inject;
  using IContainer::TryGetComponent;

  template <class D>
  static void Describe(D& d) {
    d.Field("_monoInstallers", &MonoContainer::_monoInstallers);
    d.Field("_monoComponents", &MonoContainer::_monoComponents);
    d.Field("_soInstallers", &MonoContainer::_soInstallers);
    d.Field("_soComponents", &MonoContainer::_soComponents);
    d.Field("_useCustomTopContainer", &MonoContainer::_useCustomTopContainer);
    d.Field("_topContainer", &MonoContainer::_topContainer);
  }

  // Installs if needed, then initialises the inner container. An installation error is
  // logged here, as the engine would for any failing creation hook, and leaves the
  // container partly filled and not installed.
  void Awake() override;

  void Install() override;
  void Init() override;
  std::shared_ptr<void> Component(std::type_index type) override;
  void Bind(std::type_index type, Binding binding) override;
  void Inject(void* object, std::type_index type) override;
  void RegisterInitializable(IInitializable* initializable) override;
  void SetTopContainer(IContainer* container) override;
  bool TryGetComponent(std::type_index type, std::shared_ptr<void>& component) override;

  const std::vector<engine::Ref<AMonoInstaller>>& MonoInstallers() const { return _monoInstallers; }
  void SetMonoInstallers(std::vector<engine::Ref<AMonoInstaller>> installers) {
    _monoInstallers = std::move(installers);
  }
  const std::vector<engine::Ref<engine::Behaviour>>& MonoComponents() const {
    return _monoComponents;
  }
  void SetMonoComponents(std::vector<engine::Ref<engine::Behaviour>> components) {
    _monoComponents = std::move(components);
  }
  bool UseCustomTopContainer() const { return _useCustomTopContainer; }
  bool IsInstalled() const { return _installed; }

 protected:
  // Creates the inner container over the default top: the scene container.
  virtual void CreateContainer();
  void CreateContainerOver(IContainer* topContainer);
  MonoContainer* CustomTopContainer() const { return _topContainer.Get(); }
  // "<Type> on '<object>'", for error texts.
  std::string Who() const;

 private:
  IContainer& Inner(const char* operation);
  void InstallEntries();

  std::vector<engine::Ref<AMonoInstaller>> _monoInstallers;
  std::vector<engine::Ref<engine::Behaviour>> _monoComponents;
  std::vector<std::shared_ptr<ASOInstaller>> _soInstallers;
  std::vector<std::shared_ptr<engine::Asset>> _soComponents;
  bool _useCustomTopContainer = false;
  engine::Ref<MonoContainer> _topContainer;
  std::unique_ptr<IContainer> _container;
  bool _installed = false;
};

}  // namespace core
