/*
 * Copies described fields and walks the references inside them, driven by the field types.
 * ForEachRef passes each field to VisitValue, which calls ForEachRef again for a nested struct and
 * itself for list elements, so nesting is followed down to references or plain data.
 */
#include "engine/reflect/FieldOps.h"

namespace engine {

namespace {

// Whether a value of this type can hold a reference at all, so copies skip plain data fast.
bool MayHoldRefs(const FieldType& type) {
  switch (type.Kind) {
    case FieldKind::ObjectRef:
    case FieldKind::ComponentRef:
      return true;
    case FieldKind::List:
      return MayHoldRefs(*type.Element);
    case FieldKind::Struct:
      for (const FieldInfo& f : type.StructFields())
        if (MayHoldRefs(*f.Type)) return true;
      return false;
    default:
      return false;
  }
}

void VisitValue(const FieldType& type, void* value, const RefVisitor& visit) {
  switch (type.Kind) {
    case FieldKind::ObjectRef:
    case FieldKind::ComponentRef:
      visit(type, value);
      break;
    case FieldKind::List:
      // The element type decides for the whole list, so a list of 10,000 floats costs one check
      // instead of 10,000 calls.
      if (!MayHoldRefs(*type.Element)) break;
      for (size_t i = 0, n = type.Size(value); i < n; ++i)
        VisitValue(*type.Element, type.At(value, i), visit);
      break;
    case FieldKind::Struct:
      // Fields without references simply fall through the switch, so structs need no check
      // beforehand.
      ForEachRef(type.StructFields(), value, visit);
      break;
    default:
      break;
  }
}

}  // namespace

void CopyFields(const std::vector<FieldInfo>& fields, void* dst, const void* src) {
  for (const FieldInfo& f : fields) f.Type->Copy(f.Address(dst), f.Address(src));
}

void ForEachRef(const std::vector<FieldInfo>& fields, void* owner, const RefVisitor& visit) {
  for (const FieldInfo& f : fields) VisitValue(*f.Type, f.Address(owner), visit);
}

}  // namespace engine
