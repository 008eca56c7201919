/*
 * Forwards to a command list it owns, so code that raises the event and code that reacts to it
 * need to share only the asset.
 */
#pragma once

#include <cstddef>
#include <memory>

#include "core/variables/CommandList.h"
#include "engine/assets/Asset.h"

namespace core {

// An event asset: raising it runs its command list.
class GameEvent final : public engine::Asset, public ICommandList {
 public:
  template <class D>
  static void Describe(D& d) {
    // The list describes only its asset commands, so commands injected at run time are not part of
    // the authored data.
    d.Field("_commandList", &GameEvent::_commandList);
  }

  void Execute() override { _commandList.Execute(); }
  void Inject(std::shared_ptr<ICommand> command) override {
    _commandList.Inject(std::move(command));
  }
  void Remove(const std::shared_ptr<ICommand>& command) override { _commandList.Remove(command); }
  // Authored asset commands are not counted, so zero does not mean that raising the event does
  // nothing.
  std::size_t CommandsCount() const { return _commandList.CommandsCount(); }

 private:
  CommandList _commandList;
};

}  // namespace core
