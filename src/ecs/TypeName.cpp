/*
 * Turns a type's runtime name into a short readable one and hands out the numbers that component
 * and filter types are known by. ShortTypeName demangles, then StripQualifiers cuts the text in
 * one pass. The two counters are atomic and shared by the whole process.
 */
#include "ecs/TypeName.h"

#include <cxxabi.h>

#include <atomic>
#include <cstdlib>
#include <memory>

namespace ecs::detail {

namespace {

bool EndsQualifiedSegment(char c) {
  switch (c) {
    case '<':
    case '>':
    case ',':
    case ' ':
    case '*':
    case '&':
    case '(':
    case '[':
      return true;
    default:
      return false;
  }
}

}  // namespace

std::string StripQualifiers(std::string_view demangled) {
  static constexpr std::string_view kAnonymous = "(anonymous namespace)::";
  std::string out;
  out.reserve(demangled.size());
  size_t segmentStart = 0;
  for (size_t i = 0; i < demangled.size(); ++i) {
    // Tested before anything is copied, since its '(' and space would otherwise count as segment
    // ends and stay in the output.
    if (demangled.substr(i, kAnonymous.size()) == kAnonymous) {
      i += kAnonymous.size() - 1;
      continue;
    }
    if (demangled.substr(i, 2) == "::") {
      // Cuts back to the last segment end: in "a::B<c::D>" the "a" goes, "B<" moves the mark to 2,
      // then "c" goes, leaving "B<D>".
      out.resize(segmentStart);
      ++i;
      continue;
    }
    out.push_back(demangled[i]);
    if (EndsQualifiedSegment(demangled[i])) segmentStart = out.size();
  }
  return out;
}

std::string ShortTypeName(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, decltype(&std::free)> name(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
  return StripQualifiers(status == 0 && name ? name.get() : type.name());
}

uint16_t NextComponentId() {
  static std::atomic<uint16_t> next{0};
  return next.fetch_add(1);
}

uint32_t NextFilterTypeId() {
  static std::atomic<uint32_t> next{0};
  return next.fetch_add(1);
}

}  // namespace ecs::detail
