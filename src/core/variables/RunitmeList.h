#pragma once

#include <vector>

#include "engine/assets/Asset.h"

namespace core {

class IContainer;

// An asset that collects containers at run time, for data that needs to reach them.
class RunitmeList final : public engine::Asset {
 public:
  std::vector<IContainer*> Containers;

  void Inject(IContainer* container) { Containers.push_back(container); }
  // Removes the first equal entry, if any.
  void Remove(IContainer* container);
};

}  // namespace core
