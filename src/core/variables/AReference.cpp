/*
 * Warns about a missing variable once per reference object; the flag is mutable so that const
 * reads can record the warning.
 */
#include "core/variables/AReference.h"

#include <string>

#include "core/container/InjectorException.h"
#include "engine/core/Log.h"

namespace core {

void AReferenceBase::ReportMissingVariable(std::type_index variableType) const {
  if (_reportedMissing) return;
  _reportedMissing = true;
  engine::Log::Warning("Reference to a " + FullTypeName(variableType) +
                       ": UseReference is set but no variable is assigned; using its constant");
}

}  // namespace core
