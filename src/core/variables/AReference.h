#pragma once

#include <memory>
#include <typeindex>

namespace core {

// The part of every reference that does not depend on its kind.
class AReferenceBase {
 public:
  bool UseReference = false;

  template <class D>
  static void Describe(D& d) {
    d.Field("UseReference", &AReferenceBase::UseReference);
  }

 protected:
  // Data that asks for a variable but names none falls back to the constant; said once.
  void ReportMissingVariable(std::type_index variableType) const;

 private:
  mutable bool _reportedMissing = false;
};

// Either a constant or a variable asset, as the data chooses. Reads and writes both go to
// the variable when UseReference is set, else to the constant.
template <class TVariable, class TValue>
class AReference : public AReferenceBase {
 public:
  TValue Constant{};
  std::shared_ptr<TVariable> Variable;

  template <class D>
  static void Describe(D& d) {
    AReferenceBase::Describe(d);
    d.Field("Constant", &AReference::Constant);
    d.Field("Variable", &AReference::Variable);
  }

  const TValue& Value() const {
    if (!UsesVariable()) return Constant;
    return Variable->Value();
  }
  void SetValue(TValue value) {
    if (UsesVariable())
      Variable->SetValue(std::move(value));
    else
      Constant = std::move(value);
  }
  operator const TValue&() const { return Value(); }

 private:
  bool UsesVariable() const {
    if (!UseReference) return false;
    if (!Variable) ReportMissingVariable(typeid(TVariable));
    return Variable != nullptr;
  }
};

}  // namespace core
