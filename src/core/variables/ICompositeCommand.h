#pragma once

#include <memory>

#include "core/variables/ICommand.h"

namespace core {

class IContainer;

// A command that works on a pair of containers, a parent and a child.
class ICompositeCommand : public virtual ICommand {
 public:
  using ICommand::Execute;
  virtual void Link(IContainer* baseParent, IContainer* baseChild) = 0;
  virtual void Execute(IContainer* parent, IContainer* child) = 0;
};

class ICompositeCommandList : public virtual ICompositeCommand {
 public:
  using ICompositeCommand::Execute;
  virtual void Inject(std::shared_ptr<ICompositeCommand> command) = 0;
  virtual void Remove(const std::shared_ptr<ICompositeCommand>& command) = 0;
};

}  // namespace core
