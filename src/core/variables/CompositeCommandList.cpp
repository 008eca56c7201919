/*
 * Hands one parent and child pair to the run-time commands and then to the asset commands,
 * skipping null entries.
 */
#include "core/variables/CompositeCommandList.h"

#include "core/variables/ListOps.h"

namespace core {

// The inherited plain Execute() ends here too, with the pair given to Link().
void CompositeCommandList::Execute(IContainer* parent, IContainer* child) {
  detail::ForEachLive(_commands, [=](ICompositeCommand& c) { c.Execute(parent, child); });
  detail::ForEachLive(_soCommands, [=](ASOCompositeCommand& c) { c.Execute(parent, child); });
}

void CompositeCommandList::Inject(std::shared_ptr<ICompositeCommand> command) {
  _commands.push_back(std::move(command));
}

void CompositeCommandList::Remove(const std::shared_ptr<ICompositeCommand>& command) {
  detail::RemoveFirst(_commands, command);
}

}  // namespace core
