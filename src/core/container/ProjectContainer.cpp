#include "core/container/ProjectContainer.h"

namespace core {

// Nothing else clears the instance; a destroyed container must not be left reachable.
ProjectContainer::~ProjectContainer() {
  if (_instance == this) _instance = nullptr;
}

void ProjectContainer::Install() {
  if (IsInstalled()) return;
  _instance = this;
  engine::DontDestroyOnLoad(&GetObject());
  MonoContainer::Install();
}

void ProjectContainer::CreateContainer() {
  CreateContainerOver(CustomTopContainer());
}

}  // namespace core
