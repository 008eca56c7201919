#pragma once

#include <memory>
#include <vector>

#include "core/container/ASOInstaller.h"

namespace core {

// Registers authored self-registering assets; each must be an IComponent.
class SOInstaller : public ASOInstaller {
 public:
  template <class D>
  static void Describe(D& d) {
    d.Field("_components", &SOInstaller::_components);
  }

  void Install(IContainer& container) override;

 private:
  std::vector<std::shared_ptr<engine::Asset>> _components;
};

}  // namespace core
