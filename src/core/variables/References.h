/*
 * Pairs each variable kind with its value type to give a concrete reference class. The two must
 * match exactly: Value() returns a const reference, which a conversion would bind to a temporary.
 */
#pragma once

#include <string>

#include "core/variables/AReference.h"
#include "core/variables/Variables.h"

namespace core {

class BoolReference final : public AReference<BoolVariable, bool> {};
class IntReference final : public AReference<IntVariable, int> {};
class FloatReference final : public AReference<FloatVariable, float> {};
class StringReference final : public AReference<StringVariable, std::string> {};
class ColorReference final : public AReference<ColorVariable, engine::Color> {};
class TransformReference final : public AReference<TransformVariable, engine::Ref<engine::Object>> {
};

}  // namespace core
