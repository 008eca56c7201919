#pragma once

#include <memory>
#include <vector>

#include "core/variables/ACompositeCommand.h"

namespace core {

// Run-time commands first, then the authored asset commands, all with the same pair.
class CompositeCommandList final : public ACompositeCommand, public ICompositeCommandList {
 public:
  using ACompositeCommand::Execute;

  template <class D>
  static void Describe(D& d) {
    d.Field("_soCommands", &CompositeCommandList::_soCommands);
  }

  void Execute(IContainer* parent, IContainer* child) override;
  void Inject(std::shared_ptr<ICompositeCommand> command) override;
  void Remove(const std::shared_ptr<ICompositeCommand>& command) override;

 private:
  std::vector<std::shared_ptr<ASOCompositeCommand>> _soCommands;
  std::vector<std::shared_ptr<ICompositeCommand>> _commands;
};

}  // namespace core
