/*
 * Fills a container from scene data and forwards container operations to an inner one. Awake leads
 * to Init, which installs first if needed; Install creates the inner container, binds the host
 * object, runs the authored entries and only then sets _installed. Installers receive this object,
 * so their bindings pass through Inner to the same place.
 */
#include "core/container/MonoContainer.h"

#include "core/container/Container.h"
#include "core/container/IComponent.h"
#include "core/container/InjectorException.h"
#include "core/container/SceneContainer.h"
#include "engine/core/Log.h"

namespace core {

// Only InjectorException is caught here; other exceptions pass through. The prefix is added only
// when the text does not already start with it.
void MonoContainer::Awake() {
  try {
    Init();
  } catch (const InjectorException& e) {
    std::string text = e.what();
    if (const std::string who = Who(); !text.starts_with(who)) text = who + ": " + text;
    engine::Log::Error(text + "; installation stopped");
  }
}

void MonoContainer::Init() {
  // Install is virtual, so a derived container can publish its instance first. If someone
  // installed this container before it woke, the entries do not run again.
  if (!_installed) Install();
  Inner("Init").Init();
}

void MonoContainer::Install() {
  if (_installed) return;
  // Must come before Bind, which throws while there is no inner container. After a failed
  // installation, another attempt replaces the inner container and so drops the partial bindings.
  CreateContainer();
  Bind<engine::Object>(GetObject());
  InstallEntries();
  // The inner container was given no installers, so this only marks it as installed.
  _container->Install();
  _installed = true;
}

// The order of the four lists matters: a later binding replaces an earlier one of the same type,
// so an entry of _soComponents wins over the other lists.
void MonoContainer::InstallEntries() {
  const std::string who = Who();
  for (std::size_t i = 0; i < _monoInstallers.size(); ++i) {
    AMonoInstaller* installer = _monoInstallers[i].Get();
    if (!installer)
      throw InjectorException(who + ": entry " + std::to_string(i) +
                              " of _monoInstallers is missing");
    installer->Install(*this);
  }
  for (std::size_t i = 0; i < _soInstallers.size(); ++i) {
    ASOInstaller* installer = _soInstallers[i].get();
    if (!installer)
      throw InjectorException(who + ": entry " + std::to_string(i) +
                              " of _soInstallers is missing");
    installer->Install(*this);
  }
  for (std::size_t i = 0; i < _monoComponents.size(); ++i)
    detail::RegisterEntry(*this, _monoComponents[i].Get(), who, "_monoComponents", i);
  for (std::size_t i = 0; i < _soComponents.size(); ++i)
    detail::RegisterEntry(*this, _soComponents[i].get(), who, "_soComponents", i);
}

void MonoContainer::CreateContainer() {
  // The choice is made once, at installation. With the custom flag set and no _topContainer the
  // top is null, with no fallback to the scene container.
  CreateContainerOver(_useCustomTopContainer ? _topContainer.Get() : SceneContainer::Instance());
}

void MonoContainer::CreateContainerOver(IContainer* topContainer) {
  _container = std::make_unique<Container>(topContainer);
}

std::string MonoContainer::Who() const {
  return FullTypeName(typeid(*this)) + " on '" + GetObject().Name() + "'";
}

// Guards the forwarded operations; the operation's name goes into the error text.
IContainer& MonoContainer::Inner(const char* operation) {
  if (!_container)
    throw InjectorException(Who() + ": " + operation + " before the container was installed");
  return *_container;
}

std::shared_ptr<void> MonoContainer::Component(std::type_index type) {
  return Inner("Component").Component(type);
}

void MonoContainer::Bind(std::type_index type, Binding binding) {
  Inner("Bind").Bind(type, std::move(binding));
}

void MonoContainer::Inject(void* object, std::type_index type) {
  Inner("Inject").Inject(object, type);
}

void MonoContainer::RegisterInitializable(IInitializable* initializable) {
  Inner("RegisterInitializable").RegisterInitializable(initializable);
}

void MonoContainer::SetTopContainer(IContainer* container) {
  Inner("SetTopContainer").SetTopContainer(container);
}

bool MonoContainer::TryGetComponent(std::type_index type, std::shared_ptr<void>& component) {
  // Unlike Component, this reports absence instead of throwing when called before installation.
  if (_container) return _container->TryGetComponent(type, component);
  component = nullptr;
  return false;
}

}  // namespace core
