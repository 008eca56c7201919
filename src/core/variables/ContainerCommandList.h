#pragma once

#include <memory>
#include <vector>

#include "core/variables/AContainerCommand.h"

namespace core {

// Run-time commands first, then the authored asset commands, all with the same container.
class ContainerCommandList final : public AContainerCommand, public IContainerCommandList {
 public:
  using AContainerCommand::Execute;

  template <class D>
  static void Describe(D& d) {
    d.Field("_soCommands", &ContainerCommandList::_soCommands);
  }

  void Execute(IContainer* container) override;
  void Inject(std::shared_ptr<IContainerCommand> command) override;
  void Remove(const std::shared_ptr<IContainerCommand>& command) override;

 private:
  std::vector<std::shared_ptr<ASOContainerCommand>> _soCommands;
  std::vector<std::shared_ptr<IContainerCommand>> _commands;
};

}  // namespace core
