/*
 * Writes numbers with std::to_chars, which without a precision gives the shortest exact text and
 * ignores the locale.
 */
#include "engine/core/Format.h"

#include <charconv>

namespace engine {
namespace {

template <class T>
void AppendShortest(T value, std::string& out) {
  // Ample: the longest double takes 24 characters.
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  if (ec == std::errc())
    out.append(buffer, end);
  else
    out += "nan";
}

// Keeps float as float: 0.1f gives "0.1", but widened to double it would give
// "0.10000000149011612".
template <class T>
std::string Shortest(T value) {
  std::string text;
  AppendShortest(value, text);
  return text;
}

}  // namespace

std::string ShortestText(float value) {
  return Shortest(value);
}
std::string ShortestText(double value) {
  return Shortest(value);
}
void AppendShortestText(double value, std::string& out) {
  AppendShortest(value, out);
}

}  // namespace engine
