/*
 * Hands one container to the run-time commands and then to the asset commands, skipping null
 * entries.
 */
#include "core/variables/ContainerCommandList.h"

#include "core/variables/ListOps.h"

namespace core {

void ContainerCommandList::Execute(IContainer* container) {
  detail::ForEachLive(_commands, [container](IContainerCommand& c) { c.Execute(container); });
  detail::ForEachLive(_soCommands, [container](ASOContainerCommand& c) { c.Execute(container); });
}

void ContainerCommandList::Inject(std::shared_ptr<IContainerCommand> command) {
  _commands.push_back(std::move(command));
}

// A command injected twice needs two calls, since each call drops only the earliest match.
void ContainerCommandList::Remove(const std::shared_ptr<IContainerCommand>& command) {
  detail::RemoveFirst(_commands, command);
}

}  // namespace core
