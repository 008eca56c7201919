/*
 * Drops a container by comparing pointers; one injected twice stays listed once.
 */
#include "core/variables/RunitmeList.h"

#include "core/variables/ListOps.h"

namespace core {

void RunitmeList::Remove(IContainer* container) {
  detail::RemoveFirst(Containers, container);
}

}  // namespace core
