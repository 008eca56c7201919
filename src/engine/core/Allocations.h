#pragma once

#include <atomic>

namespace engine::allocations {

// Heap allocations made so far, where the program counts them: the game's executable replaces
// the global operator new to do so; tests and tools that do not leave Counted() false.
inline std::atomic<long> total{0};
inline std::atomic<bool> counted{false};

inline long Total() {
  return total.load(std::memory_order_relaxed);
}
inline bool Counted() {
  return counted.load(std::memory_order_relaxed);
}

}  // namespace engine::allocations
