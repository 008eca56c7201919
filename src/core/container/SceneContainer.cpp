#include "core/container/SceneContainer.h"

#include "core/container/ProjectContainer.h"

namespace core {

// Nothing else clears the instance; a destroyed container must not be left reachable.
SceneContainer::~SceneContainer() {
  if (_instance == this) _instance = nullptr;
}

void SceneContainer::Install() {
  if (IsInstalled()) return;
  _instance = this;
  MonoContainer::Install();
}

void SceneContainer::CreateContainer() {
  CreateContainerOver(UseCustomTopContainer() ? CustomTopContainer()
                                              : ProjectContainer::Instance());
}

}  // namespace core
