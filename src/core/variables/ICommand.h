#pragma once

#include <memory>

namespace core {

// Interfaces are inherited virtually so a list that is also a command of its kind has one
// command base, and converts to it without ambiguity.
class ICommand {
 public:
  virtual ~ICommand() = default;
  virtual void Execute() = 0;
};

class ICommandList : public virtual ICommand {
 public:
  virtual void Inject(std::shared_ptr<ICommand> command) = 0;
  virtual void Remove(const std::shared_ptr<ICommand>& command) = 0;
};

}  // namespace core
