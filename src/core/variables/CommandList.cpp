/*
 * Runs and edits the command lists through shared helpers that skip null entries.
 */
#include "core/variables/CommandList.h"

#include "core/variables/ListOps.h"

namespace core {

void CommandList::Execute() {
  // A command injected while this loop runs is appended, so it still runs in the same pass.
  detail::ForEachLive(_commands, [](ICommand& c) { c.Execute(); });
  detail::ForEachLive(_soCommands, [](ASOCommand& c) { c.Execute(); });
}

void CommandList::Inject(std::shared_ptr<ICommand> command) {
  _commands.push_back(std::move(command));
}

void CommandList::Remove(const std::shared_ptr<ICommand>& command) {
  detail::RemoveFirst(_commands, command);
}

}  // namespace core
