#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "core/variables/ASOCommand.h"
#include "core/variables/ICommand.h"

namespace core {

// Run-time commands first, in the order they were added, then the authored asset commands.
class CommandList final : public ICommandList {
 public:
  template <class D>
  static void Describe(D& d) {
    d.Field("_soCommands", &CommandList::_soCommands);
  }

  void Execute() override;
  void Inject(std::shared_ptr<ICommand> command) override;
  // Removes the first equal entry, if any.
  void Remove(const std::shared_ptr<ICommand>& command) override;
  // Run-time commands only.
  std::size_t CommandsCount() const { return _commands.size(); }

 private:
  std::vector<std::shared_ptr<ASOCommand>> _soCommands;
  std::vector<std::shared_ptr<ICommand>> _commands;
};

}  // namespace core
