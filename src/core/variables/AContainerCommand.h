#pragma once

#include "core/container/IContainer.h"
#include "core/container/WeakLink.h"
#include "core/variables/IContainerCommand.h"
#include "engine/assets/Asset.h"

namespace core {

// A container command that runs on the container it was linked to when executed plainly.
class AContainerCommand : public virtual IContainerCommand {
 public:
  using IContainerCommand::Execute;
  void Link(IContainer* baseContainer) override { _baseContainer = baseContainer; }
  void Execute() override { Execute(_baseContainer.Get()); }

 protected:
  detail::WeakLink<IContainer> _baseContainer;
};

// The same, authored as an asset.
class ASOContainerCommand : public engine::Asset, public AContainerCommand {};

}  // namespace core
