#pragma once

#include <memory>
#include <vector>

#include "core/container/AMonoInstaller.h"
#include "engine/assets/Asset.h"

namespace core {

// Registers authored self-registering components, then assets; each must be an IComponent.
class MonoInstaller : public AMonoInstaller {
 public:
  template <class D>
  static void Describe(D& d) {
    d.Field("_sceneComponents", &MonoInstaller::_sceneComponents);
    d.Field("_assetComponents", &MonoInstaller::_assetComponents);
  }

  void Install(IContainer& container) override;

 private:
  std::vector<engine::Ref<engine::Behaviour>> _sceneComponents;
  std::vector<std::shared_ptr<engine::Asset>> _assetComponents;
};

}  // namespace core
