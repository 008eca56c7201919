#pragma once

#include <string>

#include "core/variables/AVariable.h"

namespace core {

class BoolVariable final : public AVariable<bool> {};
class IntVariable final : public AVariable<int> {};
class FloatVariable final : public AVariable<float> {};
class StringVariable final : public AVariable<std::string> {};
class ColorVariable final : public AVariable<engine::Color> {};

// Transforms live inside their objects, so the variable holds the object whose transform is
// the value.
class TransformVariable final : public AVariable<engine::Ref<engine::Object>> {
 public:
  engine::Transform* Transform() const {
    engine::Object* object = Value().Get();
    return object ? &object->GetTransform() : nullptr;
  }
};

}  // namespace core
