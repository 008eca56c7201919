#pragma once

#include "core/container/IContainer.h"
#include "core/container/WeakLink.h"
#include "core/variables/ICompositeCommand.h"
#include "engine/assets/Asset.h"

namespace core {

// A composite command that runs on the pair it was linked to when executed plainly.
class ACompositeCommand : public virtual ICompositeCommand {
 public:
  using ICompositeCommand::Execute;
  void Link(IContainer* baseParent, IContainer* baseChild) override {
    _baseParent = baseParent;
    _baseChild = baseChild;
  }
  void Execute() override { Execute(_baseParent.Get(), _baseChild.Get()); }

 protected:
  detail::WeakLink<IContainer> _baseParent;
  detail::WeakLink<IContainer> _baseChild;
};

// The same, authored as an asset.
class ASOCompositeCommand : public engine::Asset, public ACompositeCommand {};

}  // namespace core
