#pragma once

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <vector>

// Small helpers the benchmarks report their own counters with.
namespace benchsupport {

inline double Ms(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

inline double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  return *middle;
}

}  // namespace benchsupport
