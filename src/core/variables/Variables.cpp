/*
 * Gives each variable value type its text form, one overload per type, as used by
 * AVariable::ToString().
 */
#include "core/variables/Variables.h"

#include "engine/core/Format.h"

#include <charconv>
#include <cstdio>

namespace core {

std::string TextOf(bool value) {
  return value ? "true" : "false";
}

std::string TextOf(int value) {
  return std::to_string(value);
}

std::string TextOf(float value) {
  return engine::ShortestText(value);
}

std::string TextOf(const std::string& value) {
  return value;
}

std::string TextOf(const engine::Color& value) {
  char buffer[64];
  // Half-transparent red gives RGBA(1.000, 0.000, 0.000, 0.500). Longer text than the buffer holds
  // is cut off but still terminated.
  std::snprintf(buffer, sizeof buffer, "RGBA(%.3f, %.3f, %.3f, %.3f)", value.r, value.g, value.b,
                value.a);
  return buffer;
}

std::string TextOf(const engine::Ref<engine::Object>& value) {
  return value ? value->Name() : std::string("null");
}

}  // namespace core
