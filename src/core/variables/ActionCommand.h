/*
 * Wraps a callable as a command, so a plain function can go where an ICommand is expected; an
 * empty one does nothing.
 */
#pragma once

#include <functional>

#include "core/variables/ICommand.h"

namespace core {

class ActionCommand final : public ICommand {
 public:
  explicit ActionCommand(std::function<void()> action) : _action(std::move(action)) {}
  void Execute() override {
    if (_action) _action();
  }

 private:
  std::function<void()> _action;
};

}  // namespace core
