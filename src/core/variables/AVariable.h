#pragma once

#include <string>

#include "engine/assets/Asset.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace core {

// Text forms of the variable value types.
std::string TextOf(bool value);
std::string TextOf(int value);
std::string TextOf(float value);
std::string TextOf(const std::string& value);
std::string TextOf(const engine::Color& value);
std::string TextOf(const engine::Ref<engine::Object>& value);  // The object's name, or "null".

// A value stored in an asset. Run-time writes go to a separate runtime value that is reset to
// the authored one whenever the asset is loaded, so playing never changes the authored data.
template <class T>
class AVariable : public engine::Asset {
 public:
  using ValueType = T;

  template <class D>
  static void Describe(D& d) {
    d.Field("_value", &AVariable::_value);
    d.Field("_runtimeValue", &AVariable::_runtimeValue);
  }

  const T& Value() const { return _runtimeValue; }
  void SetValue(T value) { _runtimeValue = std::move(value); }
  operator const T&() const { return _runtimeValue; }
  std::string ToString() const { return TextOf(_runtimeValue); }

  void OnLoaded() override { _runtimeValue = _value; }

 protected:
  // Abstract: only the concrete kinds are assets of their own.
  AVariable() = default;

 private:
  T _value{};
  T _runtimeValue{};
};

}  // namespace core
