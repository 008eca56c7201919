#pragma once

#include <memory>

#include "core/variables/ICommand.h"

namespace core {

class IContainer;

// A command that works on a container: the one linked to it, or one given per call.
class IContainerCommand : public virtual ICommand {
 public:
  using ICommand::Execute;
  virtual void Link(IContainer* baseContainer) = 0;
  virtual void Execute(IContainer* container) = 0;
};

class IContainerCommandList : public virtual IContainerCommand {
 public:
  using IContainerCommand::Execute;
  virtual void Inject(std::shared_ptr<IContainerCommand> command) = 0;
  virtual void Remove(const std::shared_ptr<IContainerCommand>& command) = 0;
};

}  // namespace core
