#pragma once

// Whole-value operations over described fields: copying and visiting references.

#include <functional>
#include <vector>

#include "engine/reflect/Field.h"

namespace engine {

// Copies every described field of `src` into `dst` (both the described type).
void CopyFields(const std::vector<FieldInfo>& fields, void* dst, const void* src);

// Calls `visit` for every object or component reference held by `owner`'s fields, including
// those inside nested structs and lists. `value` is the Ref itself; use the type's
// GetRef/SetRef on it.
using RefVisitor = std::function<void(const FieldType& type, void* value)>;
void ForEachRef(const std::vector<FieldInfo>& fields, void* owner, const RefVisitor& visit);

}  // namespace engine
